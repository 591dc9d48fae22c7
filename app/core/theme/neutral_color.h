#pragma once

#include "app/core/theme/theme_brightness.h"

#include <QColor>

namespace varnette::app {

struct AppThemeData;

// Light gives black at opacity 0.86; dark gives white at opacity 0.88.
QColor neutralColorForBrightness(Brightness brightness);

// For the theme's colour-scheme brightness. QML calls it as `theme.neutralColor()`.
QColor neutralColorOf(const AppThemeData& theme);

} // namespace varnette::app
