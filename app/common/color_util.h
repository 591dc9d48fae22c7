#pragma once

#include <QColor>

namespace varnette::app::ColorUtil {

inline constexpr float kLightLightness = 0.88f;

// A pale tint: the colour in HSL with lightness 0.88, hue, saturation and alpha kept.
QColor getLight(const QColor& color);

} // namespace varnette::app::ColorUtil
