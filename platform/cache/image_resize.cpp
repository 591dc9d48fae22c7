/*
 * Decodes image files to fit a box and encodes a copy of those that had to shrink. Both
 * decodeImageFile and resizeImageFile go through decodeFitted, which also reports the source
 * format and whether it scaled; resizeImageFile decides from these whether to encode and in which
 * format. Failures to read or write surface as CacheImageError.
 */
#include "platform/cache/image_resize.h"

#include "platform/cache/cache_errors.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace varnette::cache {

namespace {

constexpr int kCopyJpegQuality = 90;
constexpr int kCopyPngCompression = 1;

// A JPEG's copy is JPEG: cheap to write and read, and no worse than its original. Anything else
// is copied losslessly (colours and transparency kept) as PNG at zlib's fastest level.
QByteArray copyFormatOf(const QByteArray& sourceFormat, const QImage& image) {
    // Asked once per process. The language makes the initialisation of a local static thread-safe,
    // so several workers may arrive here together.
    static const bool jpegWritable = QImageWriter::supportedImageFormats().contains("jpeg");
    const bool jpeg = sourceFormat == "jpeg" || sourceFormat == "jpg";
    // JPEG cannot store transparency, so an image with an alpha channel becomes PNG whatever its
    // source was.
    return jpeg && jpegWritable && !image.hasAlphaChannel() ? QByteArray("jpeg")
                                                            : QByteArray("png");
}

struct Decoded {
    QImage image;
    bool scaled = false;
    QByteArray format;
};

Decoded decodeFitted(const QString& path, const ImageSize& size) {
    QImageReader reader(path);
    // A format whose header tells no size is decoded whole, then scaled.
    const auto target = size.fitted(reader.size());
    // Has to precede read(): a format handler that can scale while decoding then need not produce
    // the full-size picture first.
    if (target) {
        reader.setScaledSize(*target);
    }
    // Asked before read(), because format() can come back empty once the image has been read.
    const QByteArray format = reader.format().toLower();
    Decoded decoded{reader.read(), target.has_value(), format};
    if (decoded.image.isNull()) {
        throw CacheImageError(
            QStringLiteral("A cached file is no readable image: %1.").arg(reader.errorString()));
    }
    if (!target) {
        // The real size is known only now. The fitted size already keeps the aspect ratio, so
        // ignoring it in scaled() just hits that size exactly instead of rounding a second time.
        if (const auto late = size.fitted(decoded.image.size())) {
            decoded.image =
                decoded.image.scaled(*late, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            decoded.scaled = true;
        }
    }
    return decoded;
}

} // namespace

QSize readImageSize(const QString& path) {
    return QImageReader(path).size();
}

QImage decodeImageFile(const QString& path, const ImageSize& size) {
    return decodeFitted(path, size).image;
}

ResizedImage resizeImageFile(const QString& path, const ImageSize& size) {
    Decoded decoded = decodeFitted(path, size);
    // Only the image is moved out; the scaled flag and the format are still read below.
    ResizedImage resized{std::move(decoded.image)};
    // Leaving copyBytes empty is what makes hasCopy() false, and the caller then keeps the
    // original file.
    if (!decoded.scaled) {
        return resized;
    }
    const QByteArray format = copyFormatOf(decoded.format, resized.image);
    QBuffer buffer(&resized.copyBytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format == "jpeg") {
        writer.setQuality(kCopyJpegQuality);
    } else {
        writer.setCompression(kCopyPngCompression);
    }
    if (!writer.write(resized.image)) {
        throw CacheImageError(
            QStringLiteral("A resized image could not be written: %1.").arg(writer.errorString()));
    }
    resized.copyExtension = format == "jpeg" ? QStringLiteral("jpg") : QStringLiteral("png");
    return resized;
}

} // namespace varnette::cache
