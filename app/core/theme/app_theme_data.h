#pragma once

#include "app/core/theme/app_text_theme.h"
#include "app/core/theme/app_theme_components.h"
#include "platform/color/color_scheme.h"

#include <QColor>
#include <QString>

namespace varnette::app {

// One built theme, light or dark, as QML binds it.
struct AppThemeData {
    Q_GADGET
    Q_PROPERTY(bool dark READ isDark CONSTANT)
    Q_PROPERTY(varnette::color::ColorScheme colorScheme MEMBER colorScheme CONSTANT)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground CONSTANT)
    Q_PROPERTY(AppBarStyle appBar MEMBER appBar CONSTANT)
    Q_PROPERTY(CardStyle card MEMBER card CONSTANT)
    Q_PROPERTY(BottomSheetStyle bottomSheet MEMBER bottomSheet CONSTANT)
    Q_PROPERTY(AppTextTheme textTheme MEMBER textTheme CONSTANT)

public:
    // Its `dark` flag is the theme's brightness.
    color::ColorScheme colorScheme;
    QColor pageBackground;
    AppBarStyle appBar;
    CardStyle card;
    BottomSheetStyle bottomSheet;
    AppTextTheme textTheme;

    bool isDark() const { return colorScheme.dark; }
    // The foreground of the player controls for this theme's brightness.
    Q_INVOKABLE QColor neutralColor() const;

    QString toString() const;
    friend bool operator==(const AppThemeData&, const AppThemeData&) = default;
};

} // namespace varnette::app
