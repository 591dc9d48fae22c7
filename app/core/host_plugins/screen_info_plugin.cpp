/*
 * Writes a screen's data as one line, with both rectangles in the same short form.
 */
#include "app/core/host_plugins/screen_info_plugin.h"

namespace varnette::app {

namespace {

// Position, then size: a full HD screen to the right of another gives "1920,0 1920x1080".
QString rectText(const QRectF& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

QString ScreenInfo::toString() const {
    return QStringLiteral("ScreenInfo(name: %1, frame: %2, availableArea: %3, isPrimary: %4)")
        .arg(name, rectText(frame), rectText(availableArea),
             isPrimary ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace varnette::app
