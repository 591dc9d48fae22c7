/*
 * Pure functions pick the icon colours from a scheme and place the badge; they keep no state, so a
 * binding can call them in any order.
 */
#include "app/common/components/icon_button_colors.h"

namespace varnette::app {

// An alpha of 0.5 at opacity 0.28 becomes 0.14, so a translucent colour stays translucent.
QColor withOpacity(const QColor& color, double opacity) {
    QColor result = color;
    result.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return result;
}

QColor barIconButtonColor(const color::ColorScheme& scheme, bool enabled, bool selected,
                          bool hovered, const std::optional<QColor>& selectedColor) {
    if (!enabled) {
        return withOpacity(scheme.onSurface, 0.28);
    }
    if (selected) {
        // A missing or invalid override falls back to the scheme's primary.
        return selectedColor && selectedColor->isValid() ? *selectedColor : scheme.primary;
    }
    if (hovered) {
        return scheme.primary;
    }
    return scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
}

QColor badgedIconButtonColor(const color::ColorScheme& scheme, bool enabled, bool hovered) {
    if (!enabled) {
        return withOpacity(scheme.onSurface, 0.38);
    }
    return hovered ? scheme.primary : scheme.onSurface;
}

bool badgeShown(bool enabled, const std::optional<QString>& badgeText) {
    return enabled && badgeText.has_value();
}

// A negative x puts the right edge past the tap area: "99+" gives -4, and four or more units, or
// an empty text, give -9.
QPointF badgeOffset(const QString& badgeText) {
    const qsizetype length = badgeText.size();
    if (length == 1 || length == 2) {
        return {2, 4};
    }
    if (length == 3) {
        return {-4, 4};
    }
    return {-9, 4};
}

} // namespace varnette::app
