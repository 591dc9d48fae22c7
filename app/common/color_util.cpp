/*
 * Goes through HSL to give a colour one fixed lightness, keeping its other components.
 */
#include "app/common/color_util.h"

namespace varnette::app::ColorUtil {

QColor getLight(const QColor& color) {
    return QColor::fromHslF(color.hslHueF(), color.hslSaturationF(), kLightLightness,
                            color.alphaF());
}

} // namespace varnette::app::ColorUtil
