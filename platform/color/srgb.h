#pragma once

#include <QRgb>
#include <array>

// sRGB transfer functions and the CIE lightness L* ("tone"). Linear components and Y are
// on a 0..100 scale throughout, the scale CAM16 and the HCT solver work on.
namespace varnette::color {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

// Linear sRGB to CIE XYZ under D65 (white 95.047, 100, 108.883), rows summing to that
// white; the Y row is the sRGB luminance weights.
inline constexpr Mat3 kXyzFromLinearSrgb{{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};
inline constexpr Vec3 kWhitePointD65{95.047, 100.0, 108.883};

Vec3 multiply(const Mat3& matrix, const Vec3& vector);

// 0..255 channel to 0..100 linear light.
double linearized(int channel);
// 0..100 linear light to a 0..255 channel, rounded and clamped.
int delinearized(double linear);
// The same, without rounding or clamping (0..255 scale).
double delinearizedExact(double linear);

QRgb argbFromLinearRgb(const Vec3& linear);
Vec3 linearRgbFromArgb(QRgb argb);
Vec3 xyzFromArgb(QRgb argb);

double yFromLstar(double lstar);
double lstarFromY(double y);
double lstarFromArgb(QRgb argb);
// The grey of that lightness.
QRgb argbFromLstar(double lstar);

} // namespace varnette::color
