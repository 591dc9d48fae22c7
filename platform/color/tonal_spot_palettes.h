#pragma once

#include "platform/color/tonal_palette.h"

#include <QRgb>

namespace varnette::color {

// The six key palettes of a scheme.
struct SchemePalettes {
    TonalPalette primary;
    TonalPalette secondary;
    TonalPalette tertiary;
    TonalPalette neutral;
    TonalPalette neutralVariant;
    TonalPalette error;
};

// The palettes of the tonal-spot variant: the seed's hue at fixed, calm chromas (so a
// loud seed still gives a restful scheme), the tertiary turned 60° away, a fixed red for
// errors.
SchemePalettes tonalSpotPalettes(QRgb seed);

} // namespace varnette::color
