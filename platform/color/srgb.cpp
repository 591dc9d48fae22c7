/*
 * Converts between 8-bit sRGB, linear light, XYZ and L*. An ARGB colour is linearized, multiplied
 * into XYZ, and its Y turned into L*; the way back from L* gives a grey. The functions keep no
 * state.
 */
#include "platform/color/srgb.h"

#include <algorithm>
#include <cmath>

namespace varnette::color {

namespace {

// The product of the two constants is 8, the L* at which the straight segment near black meets the
// cube-root curve.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double labF(double t) {
    return t > kEpsilon ? std::pow(t, 1.0 / 3.0) : (kKappa * t + 16.0) / 116.0;
}

double labInverseF(double ft) {
    const double ft3 = ft * ft * ft;
    // Comparing the cube with kEpsilon makes this switch at the same point as labF, so each undoes
    // the other.
    return ft3 > kEpsilon ? ft3 : (116.0 * ft - 16.0) / kKappa;
}

} // namespace

Vec3 multiply(const Mat3& matrix, const Vec3& vector) {
    Vec3 result{};
    for (std::size_t row = 0; row < 3; ++row) {
        result[row] =
            matrix[row][0] * vector[0] + matrix[row][1] * vector[1] + matrix[row][2] * vector[2];
    }
    return result;
}

double linearized(int channel) {
    const double normalized = channel / 255.0;
    // Channels up to 10 (0.0392) take the straight segment; from 11 (0.0431) the power curve
    // applies.
    if (normalized <= 0.040449936) {
        return normalized / 12.92 * 100.0;
    }
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double delinearizedExact(double linear) {
    const double normalized = linear / 100.0;
    const double encoded = normalized <= 0.0031308
                               ? normalized * 12.92
                               : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return encoded * 255.0;
}

int delinearized(double linear) {
    return std::clamp(static_cast<int>(std::round(delinearizedExact(linear))), 0, 255);
}

QRgb argbFromLinearRgb(const Vec3& linear) {
    // qRgb sets alpha to 255, so even black is nonzero, which lets the HCT solver use 0 for "no
    // result".
    return qRgb(delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}

Vec3 linearRgbFromArgb(QRgb argb) {
    return {linearized(qRed(argb)), linearized(qGreen(argb)), linearized(qBlue(argb))};
}

Vec3 xyzFromArgb(QRgb argb) {
    return multiply(kXyzFromLinearSrgb, linearRgbFromArgb(argb));
}

double yFromLstar(double lstar) {
    return 100.0 * labInverseF((lstar + 16.0) / 116.0);
}

double lstarFromY(double y) {
    return labF(y / 100.0) * 116.0 - 16.0;
}

double lstarFromArgb(QRgb argb) {
    return 116.0 * labF(xyzFromArgb(argb)[1] / 100.0) - 16.0;
}

QRgb argbFromLstar(double lstar) {
    // The luminance weights add up to 1, so a grey's linear channel equals its Y: L* 50 gives Y
    // 18.4 and channel 119.
    const int component = delinearized(yFromLstar(lstar));
    return qRgb(component, component, component);
}

} // namespace varnette::color
