#include "linux/plugins/screen_info/qt_screen_info.h"

#include <QGuiApplication>
#include <QScreen>

namespace varnette::host {

QtScreenInfo::~QtScreenInfo() = default;

QList<app::ScreenInfo> QtScreenInfo::screens() const {
    const QScreen* primary = QGuiApplication::primaryScreen();
    QList<app::ScreenInfo> result;
    for (const QScreen* screen : QGuiApplication::screens()) {
        app::ScreenInfo info{screen->name(), QRectF(screen->geometry()),
                             QRectF(screen->availableGeometry()), screen == primary};
        if (info.isPrimary) {
            result.prepend(info);
        } else {
            result.append(info);
        }
    }
    return result;
}

} // namespace varnette::host
