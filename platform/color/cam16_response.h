#pragma once

#include "platform/color/srgb.h"

#include <algorithm>
#include <cmath>

// The two CAM16 steps shared by the forward model and the HCT solver.
namespace varnette::color {

// CIE XYZ to the CAM16 cone-like responses (Li et al., 2017).
inline constexpr Mat3 kCam16FromXyz{{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};

// The post-adaptation nonlinear compression of one response already scaled by F_L/100.
inline double compressResponse(double scaled) {
    const double factor = std::pow(std::abs(scaled), 0.42);
    return std::copysign(400.0 * factor / (factor + 27.13), scaled);
}

// Its inverse.
inline double uncompressResponse(double adapted) {
    const double magnitude = std::abs(adapted);
    const double base = std::max(0.0, 27.13 * magnitude / (400.0 - magnitude));
    return std::copysign(std::pow(base, 1.0 / 0.42), adapted);
}

} // namespace varnette::color
