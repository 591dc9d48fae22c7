#pragma once

#include "packages/tintwell/palette_cache.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace varnette::tintwell {

// An image that cannot be read or decoded.
class PaletteImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Accent colours of a cover image. The asynchronous calls run on Qt's global thread pool and
// resume on the caller's thread, so a caller on the UI thread never waits on a decode or the
// clustering.
class FluidPaletteExtractor {
public:
    // Images are sampled at most at this size; a larger one is scaled down to fit it first.
    static constexpr int kSampleSide = 96;

    // At most one colour: the best of the image, or none for an image without usable pixels.
    static QCoro::Task<QList<QColor>> extractColors(QImage image);
    // The same for an image file, decoded at most at the sample size; throws PaletteImageError
    // when it cannot be decoded.
    static QCoro::Task<QList<QColor>> extractColorsFromFile(QString path);

    // The synchronous steps, on the calling thread.
    static QImage scaledToSample(const QImage& image);
    static QImage decodeFileForSample(const QString& path);
    static FluidCacheEntry extractOrCache(const QImage& image);
};

// The SHA-1 of the bytes as 40 lowercase hexadecimal characters.
QString computeImageHash(const QByteArray& bytes);
// Four bytes a pixel (red, green, blue, alpha, not premultiplied), rows top to bottom.
QByteArray rgbaBytesOf(const QImage& image);

} // namespace varnette::tintwell
