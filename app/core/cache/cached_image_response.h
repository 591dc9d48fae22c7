#pragma once

#include <QImage>
#include <QMutex>
#include <QQuickImageResponse>
#include <QString>
#include <atomic>

namespace varnette::async {
class CancellationSource;
}

namespace varnette::app {

// One image asked of the "cached" provider. Qt Quick keeps it until it has emitted finished,
// which happens once, from whichever thread ends the load; after that nobody touches it.
//
// An image that cannot be had is handed over as no picture (a texture of no size) instead of
// an error: Qt Quick prints every error as a QML warning, and a cover that fails is an
// expected event, which the provider logs. CommonCachedImage shows its error look for it.
class CachedImageResponse : public QQuickImageResponse {
public:
    QQuickTextureFactory* textureFactory() const override;

    // Qt Quick no longer needs the image (its item went, or scrolled away): from any thread.
    // Work not yet begun is skipped, and a download that nobody else waits for stops.
    void cancel() override;
    bool isCancelled() const { return m_cancelled.load(); }

    // On the UI thread: while the load waits for the network, a cancellation also cancels
    // `source`. Answers false when the response is cancelled already. Every watch is ended
    // with stopWatching before the response is handed over.
    bool watchCancellation(async::CancellationSource* source);
    void stopWatching();

    void handOver(const QImage& image);
    void handOverNothing();

private:
    mutable QMutex m_mutex;
    QImage m_image;
    async::CancellationSource* m_watcher = nullptr;
    std::atomic<bool> m_cancelled = false;
};

} // namespace varnette::app
