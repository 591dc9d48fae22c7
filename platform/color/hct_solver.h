#pragma once

#include <QRgb>

namespace varnette::color {

// The sRGB colour with the given HCT tone whose CAM16 hue is the given one and whose
// chroma is as near the requested chroma as the gamut allows. First Newton's method on
// J, which lands on the exact colour when it lies inside the gamut; otherwise a
// bisection along the edges of the plane of constant Y (the tone) in linear RGB, down to
// the planes where an 8-bit channel changes value, which finds the in-gamut colour of
// that tone nearest the hue at the gamut's boundary.
QRgb solveHct(double hueDegrees, double chroma, double tone);

} // namespace varnette::color
