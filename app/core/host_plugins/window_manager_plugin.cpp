/*
 * Writes the window's show options as one line, with small helpers giving both sizes and all flags
 * the same form.
 */
#include "app/core/host_plugins/window_manager_plugin.h"

namespace varnette::app {

namespace {

QString sizeText(const QSizeF& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString flagText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString WindowShowOptions::toString() const {
    // HexArgb puts the alpha first, so opaque white reads "#ffffffff" and a half-transparent black
    // "#80000000".
    return QStringLiteral("WindowShowOptions(size: %1, center: %2, minimumSize: %3, "
                          "backgroundColor: %4, skipTaskbar: %5, titleBarHidden: %6)")
        .arg(sizeText(size), flagText(center), sizeText(minimumSize),
             backgroundColor.name(QColor::HexArgb), flagText(skipTaskbar),
             flagText(titleBarHidden));
}

} // namespace varnette::app
