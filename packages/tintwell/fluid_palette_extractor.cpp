/*
 * Picks a colour from an image on a worker thread and hands it to the awaiting coroutine. The
 * image is reduced to a sample of at most kSampleSide a side and its RGBA bytes are hashed; a
 * cache hit skips the pipeline, a miss runs it and stores the full entry. The cache is one shared
 * instance reached from worker threads, so its calls can overlap.
 */
#include "packages/tintwell/fluid_palette_extractor.h"

#include "packages/tintwell/palette_pipeline.h"

#include <QCryptographicHash>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <utility>

namespace varnette::tintwell {

namespace {

// What a worker hands back from a file: the colours, or why the file could not be read.
struct FileExtraction {
    FluidCacheEntry entry;
    QString error;
};

// Gives a list of one colour or none; the other colours stay in the entry.
QList<QColor> firstColorOf(const FluidCacheEntry& entry) {
    if (entry.colors.isEmpty()) {
        return {};
    }
    return {entry.colors.first()};
}

} // namespace

QString computeImageHash(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QByteArray rgbaBytesOf(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    // Rows are copied at width times 4, without scan-line padding, so equal pixels hash alike:
    // 100x50 gives 50 rows of 400 bytes.
    const qsizetype rowBytes = static_cast<qsizetype>(rgba.width()) * 4;
    QByteArray bytes;
    bytes.reserve(rowBytes * rgba.height());
    for (int y = 0; y < rgba.height(); ++y) {
        bytes.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rowBytes);
    }
    return bytes;
}

QImage FluidPaletteExtractor::scaledToSample(const QImage& image) {
    // Small images are never enlarged. With a limit of 100, 400x200 would become 100x50.
    if (image.width() <= kSampleSide && image.height() <= kSampleSide) {
        return image;
    }
    return image.scaled(kSampleSide, kSampleSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage FluidPaletteExtractor::decodeFileForSample(const QString& path) {
    QImageReader reader(path);
    const QSize size = reader.size();
    // Scaling while decoding spares the full-size image where the format supports it. If the size
    // is unknown it is -1 by -1, the test fails, and scaledToSample does the reduction after a
    // full decode.
    if (size.width() > kSampleSide || size.height() > kSampleSide) {
        reader.setScaledSize(size.scaled(kSampleSide, kSampleSide, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        throw PaletteImageError(
            ("the image cannot be decoded: " + reader.errorString()).toStdString());
    }
    return scaledToSample(image);
}

FluidCacheEntry FluidPaletteExtractor::extractOrCache(const QImage& image) {
    const QByteArray bytes = rgbaBytesOf(image);
    // A null image has no bytes; it gets an empty entry and isn't cached.
    if (bytes.isEmpty()) {
        return {};
    }
    const QString key = computeImageHash(bytes);
    FluidPaletteCache& cache = FluidPaletteCache::instance();
    if (std::optional<FluidCacheEntry> cached = cache.get(key)) {
        return *cached;
    }
    FluidCacheEntry entry;
    // The pipeline's order is kept, and it decides the colour callers get, since firstColorOf
    // takes the first.
    for (const pipeline::Vec3& centre :
         pipeline::runPipeline(bytes, image.width(), image.height())) {
        entry.colors.append(pipeline::finish(centre).toQColor());
    }
    cache.put(key, entry);
    return entry;
}

QCoro::Task<QList<QColor>> FluidPaletteExtractor::extractColors(QImage image) {
    // A named future: g++ 12 mishandles temporaries that live across a co_await.
    QFuture<FluidCacheEntry> work = QtConcurrent::run(
        [image = std::move(image)] { return extractOrCache(scaledToSample(image)); });
    const FluidCacheEntry entry = co_await work;
    co_return firstColorOf(entry);
}

QCoro::Task<QList<QColor>> FluidPaletteExtractor::extractColorsFromFile(QString path) {
    // Qt's futures carry only their own exception type: a decode failure comes back as text
    // and is thrown on the caller's thread.
    QFuture<FileExtraction> work = QtConcurrent::run([path = std::move(path)] {
        FileExtraction result;
        // Only decode failures become text; other exceptions leave through the future.
        try {
            result.entry = extractOrCache(decodeFileForSample(path));
        } catch (const PaletteImageError& error) {
            result.error = QString::fromUtf8(error.what());
        }
        return result;
    });
    const FileExtraction outcome = co_await work;
    // A decode failure's text begins with a fixed phrase, so it can't be mistaken for success.
    if (!outcome.error.isEmpty()) {
        throw PaletteImageError(outcome.error.toStdString());
    }
    co_return firstColorOf(outcome.entry);
}

} // namespace varnette::tintwell
