/*
 * Prints the component styles as text, with colors as #AARRGGBB, so that alpha shows: a
 * transparent color reads #00000000.
 */
#include "app/core/theme/app_theme_components.h"

namespace varnette::app {

namespace {

QString hex(const QColor& color) {
    return color.name(QColor::HexArgb);
}

} // namespace

QString AppBarStyle::toString() const {
    // Each arg call fills the lowest markers still open, so the values must come in the order of
    // the numbers. The two-text form takes strings only, which is why the numbers follow in calls
    // of their own.
    return QStringLiteral("AppBarStyle(backgroundColor: %1, foregroundColor: %2, elevation: %3, "
                          "scrolledUnderElevation: %4, surfaceTintColor: %5)")
        .arg(hex(backgroundColor), hex(foregroundColor))
        .arg(elevation)
        .arg(scrolledUnderElevation)
        .arg(hex(surfaceTintColor));
}

QString CardStyle::toString() const {
    return QStringLiteral("CardStyle(color: %1, elevation: %2, radius: %3)")
        .arg(hex(color))
        .arg(elevation)
        .arg(radius);
}

QString BottomSheetStyle::toString() const {
    // Both colors go first, in one call, and the radii take the markers left over.
    return QStringLiteral("BottomSheetStyle(backgroundColor: %1, surfaceTintColor: %2, "
                          "topRadius: %3, bottomRadius: %4)")
        .arg(hex(backgroundColor), hex(surfaceTintColor))
        .arg(topRadius)
        .arg(bottomRadius);
}

} // namespace varnette::app
