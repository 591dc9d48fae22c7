#pragma once

#include "app/core/theme/app_theme_data.h"
#include "app/core/theme/theme_brightness.h"

#include <QString>

namespace varnette::app {

// The light and dark themes of a catalogue entry (unknown ids give "classicGreen").
struct AppTheme {
    static AppThemeData lightTheme(const QString& variantId);
    static AppThemeData darkTheme(const QString& variantId);
    static AppThemeData themeFor(const QString& variantId, Brightness brightness);
};

} // namespace varnette::app
