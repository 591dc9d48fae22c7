#pragma once

#include <QObject>
#include <QString>

namespace varnette::app::testing {

// What the gallery's QML cannot do itself: find the screenshot folder and give its engine the
// cached image provider.
class GalleryFixture : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // $VARNETTE_SCREENSHOT_DIR/<name>.png, the folder created; "" without the variable.
    Q_INVOKABLE QString screenshotPath(const QString& name) const;
    // Adds the "cached" provider to the engine of `item`.
    Q_INVOKABLE void installImageProvider(QObject* item) const;
};

} // namespace varnette::app::testing
