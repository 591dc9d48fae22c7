/*
 * Supplies the theme's neutral color and its text form, which nests the texts of its parts.
 */
#include "app/core/theme/app_theme_data.h"

#include "app/core/theme/neutral_color.h"

namespace varnette::app {

QColor AppThemeData::neutralColor() const {
    return neutralColorOf(*this);
}

QString AppThemeData::toString() const {
    return QStringLiteral("AppThemeData(dark: %1, colorScheme: %2, pageBackground: %3, "
                          "appBar: %4, card: %5, bottomSheet: %6, textTheme: %7)")
        .arg(isDark() ? QStringLiteral("true") : QStringLiteral("false"), colorScheme.toString(),
             pageBackground.name(QColor::HexArgb), appBar.toString(), card.toString(),
             bottomSheet.toString(), textTheme.toString());
}

} // namespace varnette::app
