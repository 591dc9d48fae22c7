#include "platform/cache/image_resize.h"

#include "platform/cache/cache_errors.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace varnette::cache {

namespace {

QByteArray writableFormat(const QByteArray& format) {
    return QImageWriter::supportedImageFormats().contains(format) ? format : QByteArray("png");
}

} // namespace

std::optional<ResizedImage> resizeImageFile(const QString& path, const ImageSize& size) {
    QImageReader reader(path);
    const QByteArray format = reader.format().toLower();
    QImage image = reader.read();
    if (image.isNull()) {
        throw CacheImageError(
            QStringLiteral("A cached file is no readable image: %1.").arg(reader.errorString()));
    }
    const auto target = size.fitted(image.size());
    if (!target) {
        return std::nullopt;
    }
    const QImage scaled = image.scaled(*target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QByteArray outputFormat = writableFormat(format);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, outputFormat);
    if (!writer.write(scaled)) {
        throw CacheImageError(
            QStringLiteral("A resized image could not be written: %1.").arg(writer.errorString()));
    }
    return ResizedImage{bytes, QString::fromLatin1(outputFormat)};
}

} // namespace varnette::cache
