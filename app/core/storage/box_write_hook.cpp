#include "app/core/storage/box_write_hook.h"

#include <cerrno>
#include <unistd.h>

namespace varnette::app {

qint64 writeAtOffset(QFile& file, qint64 offset, QByteArrayView bytes) {
    if (!file.seek(offset)) {
        return -1;
    }
    return file.write(bytes.data(), bytes.size());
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
