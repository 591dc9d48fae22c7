#include "app/core/storage/box_write_hook.h"

namespace varnette::app {

qint64 writeAtOffset(QFile& file, qint64 offset, QByteArrayView bytes) {
    if (!file.seek(offset)) {
        return -1;
    }
    return file.write(bytes.data(), bytes.size());
}

} // namespace varnette::app
