/*
 * Takes only the hue from the seed; its chroma and tone have no effect.
 */
#include "platform/color/tonal_spot_palettes.h"

#include "platform/color/hct.h"

#include <cmath>

namespace varnette::color {

SchemePalettes tonalSpotPalettes(QRgb seed) {
    const double hue = Hct::fromArgb(seed).hue;
    // fmod wraps the turn back below 360: a hue of 330 becomes 390, then 30.
    const double tertiaryHue = std::fmod(hue + 60.0, 360.0);
    return {
        .primary = TonalPalette(hue, 36.0),
        .secondary = TonalPalette(hue, 16.0),
        .tertiary = TonalPalette(tertiaryHue, 24.0),
        .neutral = TonalPalette(hue, 6.0),
        .neutralVariant = TonalPalette(hue, 8.0),
        .error = TonalPalette(25.0, 84.0),
    };
}

} // namespace varnette::color
