#pragma once

#include <QColor>

namespace varnette::tintwell {

// An opaque 8-bit colour: every step of the palette works on whole channel values.
struct Rgb8 {
    int r = 0;
    int g = 0;
    int b = 0;

    QColor toQColor() const { return QColor(r, g, b); }
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// Hue in degrees (0 when all channels are equal), saturation and lightness in 0..1.
struct Hsl {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};

// From channel values 0..255 taken as reals over 255 (lightness = (max + min) / 2).
Hsl hslOf(const Rgb8& color);
// Back to 8 bits: each channel rounded half away from zero.
Rgb8 rgbOf(const Hsl& hsl);
// Channel-wise linear interpolation from `from` towards `to` by `t`, rounded to 8 bits.
Rgb8 mixRgb(const Rgb8& from, const Rgb8& to, double t);

} // namespace varnette::tintwell
