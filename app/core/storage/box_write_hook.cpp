#include "app/core/storage/box_write_hook.h"

#include <cerrno>
#include <unistd.h>

namespace varnette::app {

qint64 writeAtOffset(QFile& file, qint64 offset, QByteArrayView bytes) {
    if (!file.seek(offset)) {
        return -1;
    }
    // An unbuffered write that stops part-way (a disk that fills) reports no error; the write
    // of the rest then fails with the system's reason, which the caller reads from the file.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.data() + written, bytes.size() - written);
        if (step <= 0) {
            return written > 0 ? written : -1;
        }
        written += step;
    }
    return written;
}

bool syncDescriptor(int descriptor) {
    while (::fsync(descriptor) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

} // namespace varnette::app
