#include "app/core/cache/cached_image_response.h"

#include "platform/async/cancellable_delay.h"

#include <QMutexLocker>
#include <QQuickTextureFactory>

namespace varnette::app {

namespace {

// No picture and no size. A nominal cost lets Qt's pixmap cache expire it like any other
// image, so a cover that failed is asked for again once it has been out of sight a while.
class NoPictureTextureFactory : public QQuickTextureFactory {
public:
    QSGTexture* createTexture(QQuickWindow*) const override { return nullptr; }
    QSize textureSize() const override { return {0, 0}; }
    int textureByteCount() const override { return 1024; }
    QImage image() const override { return {}; }
};

} // namespace

QQuickTextureFactory* CachedImageResponse::textureFactory() const {
    QMutexLocker lock(&m_mutex);
    if (m_image.isNull()) {
        return new NoPictureTextureFactory;
    }
    return QQuickTextureFactory::textureFactoryForImage(m_image);
}

void CachedImageResponse::cancel() {
    QMutexLocker lock(&m_mutex);
    m_cancelled = true;
    if (m_watcher) {
        // Posted while the watch holds, so delivered before the source goes or never.
        QMetaObject::invokeMethod(
            m_watcher, [source = m_watcher] { source->cancel(); }, Qt::QueuedConnection);
    }
}

bool CachedImageResponse::watchCancellation(async::CancellationSource* source) {
    QMutexLocker lock(&m_mutex);
    m_watcher = source;
    return !m_cancelled;
}

void CachedImageResponse::stopWatching() {
    QMutexLocker lock(&m_mutex);
    m_watcher = nullptr;
}

void CachedImageResponse::handOver(const QImage& image) {
    {
        QMutexLocker lock(&m_mutex);
        m_image = image;
    }
    emit finished();
}

void CachedImageResponse::handOverNothing() {
    emit finished();
}

} // namespace varnette::app
