/*
 * Turns an sRGB colour into its CAM16 appearance. The colour becomes XYZ, then cone responses that
 * are adapted and compressed, and the results are computed from those. The order matters: j feeds
 * q and chroma, chroma feeds m, and m feeds the UCS coordinates.
 */
#include "platform/color/cam16.h"

#include "platform/color/cam16_response.h"

#include <cmath>
#include <numbers>

namespace varnette::color {

Cam16 cam16FromArgb(QRgb argb, const ViewingConditions& vc) {
    const Vec3 xyz = xyzFromArgb(argb);
    const Vec3 cone = multiply(kCam16FromXyz, xyz);

    const double rA = compressResponse(vc.fl * (vc.rgbD[0] * cone[0]) / 100.0);
    const double gA = compressResponse(vc.fl * (vc.rgbD[1] * cone[1]) / 100.0);
    const double bA = compressResponse(vc.fl * (vc.rgbD[2] * cone[2]) / 100.0);

    // Redness-greenness, yellowness-blueness and the achromatic response.
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

    const double atanDegrees = std::atan2(b, a) * 180.0 / std::numbers::pi;
    // atan2 gives -180 to 180 degrees, so negative angles move up a turn: -30 becomes 330.
    const double hue = atanDegrees < 0      ? atanDegrees + 360.0
                       : atanDegrees >= 360 ? atanDegrees - 360.0
                                            : atanDegrees;
    const double hueRadians = hue * std::numbers::pi / 180.0;

    const double ac = p2 * vc.nbb;
    Cam16 cam;
    cam.hue = hue;
    cam.j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    cam.q = 4.0 / vc.c * std::sqrt(cam.j / 100.0) * (vc.aw + 4.0) * vc.flRoot;

    // Hue is counted from 20.14 up to 380.14 here, so 10 becomes 370.
    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    // For black, a, b and u are all 0; the 0.305 keeps the divisor above zero, so t and chroma
    // come out as 0.
    const double t = p1 * std::sqrt(a * a + b * b) / (u + 0.305);
    const double alpha = std::pow(1.64 - std::pow(0.29, vc.n), 0.73) * std::pow(t, 0.9);
    cam.chroma = alpha * std::sqrt(cam.j / 100.0);
    cam.m = cam.chroma * vc.flRoot;
    cam.s = 50.0 * std::sqrt(alpha * vc.c / (vc.aw + 4.0));

    // The curve keeps 0 and 100 in place and lifts the middle: a j of 50 gives 85 / 1.35, about
    // 63.
    cam.jstar = (1.0 + 100.0 * 0.007) * cam.j / (1.0 + 0.007 * cam.j);
    const double mstar = 1.0 / 0.0228 * std::log1p(0.0228 * cam.m);
    cam.astar = mstar * std::cos(hueRadians);
    cam.bstar = mstar * std::sin(hueRadians);
    return cam;
}

} // namespace varnette::color
