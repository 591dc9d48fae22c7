/*
 * Converts colours between 8-bit RGB and HSL and mixes two RGB colours, without keeping state. In
 * between, channels, saturation and lightness are reals in 0..1 and hue is in degrees. Both rgbOf
 * and mixRgb return to whole channels through toChannel, so they round and clamp alike.
 */
#include "packages/tintwell/hsl_color.h"

#include <algorithm>
#include <cmath>

namespace varnette::tintwell {

namespace {

int toChannel(double unit) {
    return std::clamp(static_cast<int>(std::round(unit * 255.0)), 0, 255);
}

// Reads one channel off a piecewise linear curve between p, its lowest value, and q, its highest.
// For hues of 0 to 360 t lies between -1/3 and 4/3, so one wrap is enough.
double hueChannel(double p, double q, double t) {
    if (t < 0) {
        t += 1;
    }
    if (t > 1) {
        t -= 1;
    }
    if (t < 1.0 / 6) {
        return p + (q - p) * 6 * t;
    }
    if (t < 1.0 / 2) {
        return q;
    }
    if (t < 2.0 / 3) {
        return p + (q - p) * (2.0 / 3 - t) * 6;
    }
    return p;
}

} // namespace

Hsl hslOf(const Rgb8& color) {
    const double r = color.r / 255.0;
    const double g = color.g / 255.0;
    const double b = color.b / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    Hsl hsl;
    hsl.lightness = (max + min) / 2;
    const double delta = max - min;
    // Equal channels leave hue and saturation at 0 and must return before the divisions by delta.
    if (delta == 0) {
        return hsl;
    }
    if (hsl.lightness < 1) {
        hsl.saturation = std::clamp(delta / (1 - std::abs(2 * hsl.lightness - 1)), 0.0, 1.0);
    }
    double hue = 0;
    // fmod keeps the sign: (255, 0, 128) gives about -30 degrees, which the wrap below turns into
    // 330.
    if (max == r) {
        hue = std::fmod((g - b) / delta, 6.0);
    } else if (max == g) {
        hue = (b - r) / delta + 2;
    } else {
        hue = (r - g) / delta + 4;
    }
    hue *= 60;
    hsl.hue = hue < 0 ? hue + 360 : hue;
    return hsl;
}

Rgb8 rgbOf(const Hsl& hsl) {
    const double s = std::clamp(hsl.saturation, 0.0, 1.0);
    const double l = std::clamp(hsl.lightness, 0.0, 1.0);
    if (s == 0) {
        const int grey = toChannel(l);
        return {grey, grey, grey};
    }
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    const double h = std::fmod(hsl.hue, 360.0) / 360.0;
    return {toChannel(hueChannel(p, q, h + 1.0 / 3)), toChannel(hueChannel(p, q, h)),
            toChannel(hueChannel(p, q, h - 1.0 / 3))};
}

Rgb8 mixRgb(const Rgb8& from, const Rgb8& to, double t) {
    const auto mix = [t](int a, int b) { return toChannel((a + (b - a) * t) / 255.0); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

} // namespace varnette::tintwell
