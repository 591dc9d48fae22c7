/*
 * Picks one translucent neutral, white on dark and black on light, so the result depends on the
 * colour scheme's dark flag and not on the variant.
 */
#include "app/core/theme/neutral_color.h"

#include "app/core/theme/app_theme_data.h"

namespace varnette::app {

QColor neutralColorForBrightness(Brightness brightness) {
    QColor color = brightness == Brightness::dark ? QColor(Qt::white) : QColor(Qt::black);
    color.setAlphaF(brightness == Brightness::dark ? 0.88f : 0.86f);
    return color;
}

QColor neutralColorOf(const AppThemeData& theme) {
    return neutralColorForBrightness(theme.colorScheme.dark ? Brightness::dark : Brightness::light);
}

} // namespace varnette::app
