#pragma once

#include "platform/color/viewing_conditions.h"

#include <QRgb>

namespace varnette::color {

// A colour's appearance under CAM16: hue in degrees [0, 360), chroma, lightness J,
// brightness Q, colourfulness M, saturation s, and the CAM16-UCS coordinates.
struct Cam16 {
    double hue = 0;
    double chroma = 0;
    double j = 0;
    double q = 0;
    double m = 0;
    double s = 0;
    double jstar = 0;
    double astar = 0;
    double bstar = 0;
};

Cam16 cam16FromArgb(QRgb argb, const ViewingConditions& conditions = standardViewingConditions());

} // namespace varnette::color
