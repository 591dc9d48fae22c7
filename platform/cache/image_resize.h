#pragma once

#include "platform/cache/image_size.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace varnette::cache {

// Reading, scaling and writing images for the image cache. Each function works on its own
// reader and writer, so they run on worker threads (imageWorkPool), never on the UI thread.

// The size the file's header gives; invalid when it is no image Qt can read.
QSize readImageSize(const QString& path);

// The image of the file fitted into `size` (aspect ratio kept, never enlarged), scaled as it is
// decoded. Throws CacheImageError when the file is no image Qt can read.
QImage decodeImageFile(const QString& path, const ImageSize& size);

struct ResizedImage {
    // The picture at the fitted size.
    QImage image{};
    // When the file was larger: the copy for the store, and the extension of its format.
    QByteArray copyBytes{};
    QString copyExtension{};

    bool hasCopy() const { return !copyBytes.isEmpty(); }
};

// decodeImageFile, with the copy to keep when the image was scaled down: JPEG (quality 90) for
// a JPEG, else PNG at zlib's fastest level, so it is cheap to write and to read back and a
// lossless original stays lossless. Throws CacheImageError.
ResizedImage resizeImageFile(const QString& path, const ImageSize& size);

} // namespace varnette::cache
