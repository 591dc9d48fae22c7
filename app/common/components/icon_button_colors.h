#pragma once

#include "platform/color/color_scheme.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <optional>

namespace varnette::app {

// BarIconButton's icon colour. Disabled wins over everything, selected over hovered.
QColor barIconButtonColor(const color::ColorScheme& scheme, bool enabled, bool selected,
                          bool hovered, const std::optional<QColor>& selectedColor);

// BadgedIconButton's icon colour (also the badge text's).
QColor badgedIconButtonColor(const color::ColorScheme& scheme, bool enabled, bool hovered);

// The badge shows only on an enabled button with a badge text.
bool badgeShown(bool enabled, const std::optional<QString>& badgeText);

// Where the badge lies: x is the distance of its right edge from the tap area's right edge, y
// the distance of its top below the area's top; it depends on the text's length (UTF-16 units).
QPointF badgeOffset(const QString& badgeText);

// A colour at the given opacity, its own alpha multiplied.
QColor withOpacity(const QColor& color, double opacity);

} // namespace varnette::app
