/*
 * Measures a window and compares widths with kDesktopMinWidth; the bound is inclusive, so 960
 * gives the desktop shell and 959.5 does not.
 */
#include "app/common/screen_util.h"

#include <QWindow>

namespace varnette::app::ScreenUtil {

qreal screenWidth(const QWindow* window) {
    return window ? window->width() : 0;
}

bool isDesktopWidth(qreal width) {
    return width >= kDesktopMinWidth;
}

bool shouldUseDesktopShell(qreal width) {
    return isDesktopWidth(width);
}

} // namespace varnette::app::ScreenUtil
