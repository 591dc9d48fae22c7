#pragma once

#include <QtGlobal>

class QWindow;

namespace varnette::app::ScreenUtil {

// Windows at least this wide (logical pixels) get the desktop shell.
inline constexpr qreal kDesktopMinWidth = 960;

// The width of the window's view in logical pixels; 0 without a window.
qreal screenWidth(const QWindow* window);

bool isDesktopWidth(qreal width);

// Chooses the desktop shell over the narrow one.
bool shouldUseDesktopShell(qreal width);

} // namespace varnette::app::ScreenUtil
