/*
 * Computes the constants that a CAM16 conversion needs for one environment, and two matrices that
 * fold the linear part of that conversion into a single product. The matrices build on each other:
 * the inverse asks for the forward matrix, which asks for the standard conditions, so the first
 * call to any of them sets up what it depends on. Each result is a function-local static, built
 * once on first use and shared by reference afterwards.
 */
#include "platform/color/viewing_conditions.h"

#include "platform/color/cam16_response.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnette::color {

namespace {

double lerp(double start, double stop, double amount) {
    return (1.0 - amount) * start + amount * stop;
}

// Divides the adjugate by the determinant, so the matrix must not be singular: a determinant of
// zero would fill the result with infinities or NaN.
Mat3 inverse(const Mat3& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat3 r{};
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

Mat3 computeScaledDiscountFromLinearRgb() {
    const ViewingConditions& vc = standardViewingConditions();
    Mat3 result{};
    for (std::size_t row = 0; row < 3; ++row) {
        // The adaptation factors act on each cone response separately, so they scale whole rows of
        // the matrix product. Scaling columns would weight red, green and blue instead.
        const double scale = vc.rgbD[row] * vc.fl / 100.0;
        for (std::size_t column = 0; column < 3; ++column) {
            double sum = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                sum += kCam16FromXyz[row][k] * kXyzFromLinearSrgb[k][column];
            }
            result[row][column] = scale * sum;
        }
    }
    return result;
}

} // namespace

ViewingConditions makeViewingConditions(const Vec3& whitePoint, double adaptingLuminance,
                                        double backgroundLstar, double surround,
                                        bool discountingIlluminant) {
    // The floor keeps n above zero, because nbb below divides by a power of n.
    backgroundLstar = std::max(0.1, backgroundLstar);
    const Vec3 rgbW = multiply(kCam16FromXyz, whitePoint);

    const double f = 0.8 + surround / 10.0;
    // The two ranges meet at f = 0.9, where both give 0.59. A surround of 2.0 gives f = 1.0 and c
    // = 0.69.
    const double c =
        f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    double d = discountingIlluminant
                   ? 1.0
                   : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    // A surround above 2 makes f exceed 1, which can push d past full adaptation.
    d = std::clamp(d, 0.0, 1.0);

    ViewingConditions vc;
    vc.c = c;
    vc.nc = f;
    for (std::size_t i = 0; i < 3; ++i) {
        // At d = 1 the factor is 100 / rgbW, which brings white to 100 in each channel; at d = 0
        // it is 1 and changes nothing.
        vc.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
    }
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    vc.flRoot = std::pow(vc.fl, 0.25);
    vc.n = yFromLstar(backgroundLstar) / whitePoint[1];
    vc.z = 1.48 + std::sqrt(vc.n);
    vc.nbb = 0.725 / std::pow(vc.n, 0.2);
    vc.ncb = vc.nbb;

    Vec3 rgbA{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double factor = std::pow(vc.fl * vc.rgbD[i] * rgbW[i] / 100.0, 0.42);
        rgbA[i] = 400.0 * factor / (factor + 27.13);
    }
    // Needs nbb and the compressed white responses, so it comes last.
    vc.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * vc.nbb;
    return vc;
}

const ViewingConditions& standardViewingConditions() {
    static const ViewingConditions conditions = makeViewingConditions(
        kWhitePointD65, 200.0 / std::numbers::pi * yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
    return conditions;
}

const Mat3& scaledDiscountFromLinearRgb() {
    static const Mat3 matrix = computeScaledDiscountFromLinearRgb();
    return matrix;
}

const Mat3& linearRgbFromScaledDiscount() {
    static const Mat3 matrix = inverse(scaledDiscountFromLinearRgb());
    return matrix;
}

} // namespace varnette::color
