#include "app/core/cache/cached_image_provider.h"

#include "app/common/components/cached_image_rules.h"
#include "app/common/components/image_rounding.h"
#include "app/core/cache/app_cache_managers.h"
#include "platform/async/spawn.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlEngine>
#include <exception>
#include <optional>

namespace varnette::app {

namespace {

// The engine keeps a response until it has emitted finished, so the load may use it until then.
class CachedImageResponse : public QQuickImageResponse {
public:
    QQuickTextureFactory* textureFactory() const override {
        QMutexLocker lock(&m_mutex);
        return m_image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override {
        QMutexLocker lock(&m_mutex);
        return m_error;
    }

    void succeed(const QImage& image) {
        {
            QMutexLocker lock(&m_mutex);
            m_image = image;
        }
        emit finished();
    }
    void fail(const QString& error) {
        {
            QMutexLocker lock(&m_mutex);
            m_error = error.isEmpty() ? QStringLiteral("the image could not be loaded") : error;
        }
        emit finished();
    }

private:
    mutable QMutex m_mutex;
    QImage m_image;
    QString m_error;
};

cache::ImageSize sizeOf(const QSize& requested) {
    cache::ImageSize size;
    if (requested.width() > 0) {
        size.maxWidth = requested.width();
    }
    if (requested.height() > 0) {
        size.maxHeight = requested.height();
    }
    return size;
}

QCoro::Task<void> load(CachedImageResponse* response, QString address, QSize box, bool cover,
                       std::optional<ImageRounding> rounding) {
    QString error;
    try {
        cache::DownloadRequest request{.url = address};
        std::optional<cache::CachedFile> file;
        cache::ImageSize size = sizeOf(box);
        if (cover) {
            // The original's header tells its size; the covering copy is then kept like any
            // other resized copy, and an original no larger than the box is shown as it is.
            file = co_await AppImageCacheManager::instance().getImageFile(request, {});
            size = coverImageSize(box, QImageReader(file->path).size());
        }
        if (!file || !size.isEmpty()) {
            file = co_await AppImageCacheManager::instance().getImageFile(request, size);
        }
        QImageReader reader(file->path);
        const QImage image = reader.read();
        if (!image.isNull()) {
            response->succeed(rounding ? roundedImage(image, *rounding, cover) : image);
            co_return;
        }
        error = reader.errorString();
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    response->fail(error);
}

} // namespace

void CachedImageProvider::install(QQmlEngine* engine) {
    if (!engine->imageProvider(providerId)) {
        engine->addImageProvider(providerId, new CachedImageProvider);
    }
}

QString CachedImageProvider::addressOf(const QString& id) {
    const auto decoded = QByteArray::fromBase64Encoding(
        id.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? QString::fromUtf8(*decoded) : QString();
}

QQuickImageResponse* CachedImageProvider::requestImageResponse(const QString& id,
                                                               const QSize& requestedSize) {
    auto* response = new CachedImageResponse;
    const bool cover = id.startsWith(kCoverImageIdPrefix);
    QString rest = cover ? id.mid(kCoverImageIdPrefix.size()) : id;
    std::optional<ImageRounding> rounding;
    if (const auto mark = readImageRoundingMark(rest)) {
        rounding = mark->rounding;
        rest = rest.mid(mark->length);
    }
    const QString address = addressOf(rest).trimmed();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [response, address, requestedSize, cover, rounding] {
            if (!isFetchableImageAddress(address)) {
                response->fail(QStringLiteral("not an http(s) image address"));
                return;
            }
            async::spawn(load(response, address, requestedSize, cover, rounding),
                         QStringLiteral("loading a cached image"));
        },
        Qt::QueuedConnection);
    return response;
}

} // namespace varnette::app
