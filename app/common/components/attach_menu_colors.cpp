/*
 * Picks the colours of a menu's rows and dividers from the scheme passed in and keeps no state, so
 * new colours need a new call.
 */
#include "app/common/components/attach_menu_colors.h"

#include "app/common/components/icon_button_colors.h"

namespace varnette::app {

QColor attachMenuRowColor(const color::ColorScheme& scheme, bool selected) {
    return selected ? scheme.primary : scheme.onSurface;
}

QColor attachMenuRowBackground(const color::ColorScheme& scheme, bool hovered) {
    if (!hovered) {
        return Qt::transparent;
    }
    // A scheme whose surfaceContainerHighest is not a valid colour uses surface instead.
    const QColor base =
        scheme.surfaceContainerHighest.isValid() ? scheme.surfaceContainerHighest : scheme.surface;
    return withOpacity(base, 0.72);
}

QColor attachMenuDividerColor(const color::ColorScheme& scheme) {
    return withOpacity(scheme.outlineVariant, 0.45);
}

} // namespace varnette::app
