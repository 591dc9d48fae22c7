#pragma once

#include <QQuickAsyncImageProvider>
#include <QString>

class QQmlEngine;

namespace varnette::app {

// The "cached" image provider of the QML engine: "image://cached/<address in base64url>"
// loads the address through AppImageCacheManager, fitted into the requested size (the
// component's decode size); "image://cached/cover/<…>" decodes it to cover that size instead,
// for images drawn cropped; a "rounded/<radius>/<width>x<height>/" mark before the address
// gives the picture rounded corners for that box (see image_rounding.h). Only http(s) addresses
// with a host are fetched; any other fails at once without a request.
//
// The UI thread only looks up the cache's index and waits for the download; reading the
// header, decoding at the drawn size, scaling, rounding and writing the resized copy run on
// the image work pool, which hands the finished picture to Qt Quick. A failure is logged and
// handed over as no picture (see CachedImageResponse).
class CachedImageProvider : public QQuickAsyncImageProvider {
public:
    static inline const QString providerId = QStringLiteral("cached");

    // Adds the provider to the engine (which owns it).
    static void install(QQmlEngine* engine);

    // Called on Qt's image reader thread: the cache's index is the UI thread's, so the load
    // is started there.
    QQuickImageResponse* requestImageResponse(const QString& id,
                                              const QSize& requestedSize) override;

    // The address an id stands for; "" when the id is no base64url text.
    static QString addressOf(const QString& id);
};

} // namespace varnette::app
