#pragma once

#include "platform/cache/image_size.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace varnette::cache {

struct ResizedImage {
    QByteArray bytes{};
    // The extension of the format written.
    QString extension{};
};

// The image in the file scaled down to fit `size`, written in its own format when Qt can write
// that (PNG otherwise); none when it fits already. Throws CacheImageError when the file is no
// image Qt can read.
std::optional<ResizedImage> resizeImageFile(const QString& path, const ImageSize& size);

} // namespace varnette::cache
