#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>

namespace varnette::app {

// One attached screen, in logical pixels of the desktop's coordinate space. The available
// area leaves out panels and docks.
struct ScreenInfo {
    QString name;
    QRectF frame;
    QRectF availableArea;
    bool isPrimary = false;

    // "ScreenInfo(name: …, frame: x,y wxh, availableArea: x,y wxh, isPrimary: true)"
    QString toString() const;

    friend bool operator==(const ScreenInfo&, const ScreenInfo&) = default;
};

// Registry entry "screen_info": the screens attached now.
class ScreenInfoPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The primary screen first when there is one.
    virtual QList<ScreenInfo> screens() const = 0;
};

} // namespace varnette::app
