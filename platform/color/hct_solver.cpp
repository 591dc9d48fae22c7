#include "platform/color/hct_solver.h"

#include "platform/color/cam16_response.h"
#include "platform/color/srgb.h"
#include "platform/color/viewing_conditions.h"

#include <array>
#include <cmath>
#include <numbers>

namespace varnette::color {

namespace {

constexpr double kPi = std::numbers::pi;
// The luminance weights of linear sRGB (the Y row of the XYZ matrix).
constexpr Vec3 kYFromLinearRgb = kXyzFromLinearSrgb[1];
constexpr Vec3 kNoVertex{-1.0, -1.0, -1.0};

double sanitizeRadians(double angle) {
    return std::fmod(angle + kPi * 8.0, kPi * 2.0);
}

double sanitizeDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// Linear values (0..100) at which an 8-bit channel moves from i to i + 1.
const std::array<double, 255>& criticalPlanes() {
    static const std::array<double, 255> planes = [] {
        std::array<double, 255> result{};
        for (std::size_t i = 0; i < result.size(); ++i) {
            const double normalized = (static_cast<double>(i) + 0.5) / 255.0;
            result[i] = normalized <= 0.040449936
                            ? normalized / 12.92 * 100.0
                            : std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
        }
        return result;
    }();
    return planes;
}

int criticalPlaneBelow(double x) {
    return static_cast<int>(std::floor(x - 0.5));
}

int criticalPlaneAbove(double x) {
    return static_cast<int>(std::ceil(x - 0.5));
}

// CAM16 hue, in radians, of a linear RGB colour.
double hueOf(const Vec3& linear) {
    const Vec3 scaled = multiply(scaledDiscountFromLinearRgb(), linear);
    const double rA = compressResponse(scaled[0]);
    const double gA = compressResponse(scaled[1]);
    const double bA = compressResponse(scaled[2]);
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

// Whether b lies on the way from a to c, going round the circle in the positive sense.
bool areInCyclicOrder(double a, double b, double c) {
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

Vec3 lerpPoint(const Vec3& source, double t, const Vec3& target) {
    return {source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
            source[2] + (target[2] - source[2]) * t};
}

// The point on the segment source–target whose coordinate on the axis is the given one.
Vec3 setCoordinate(const Vec3& source, double coordinate, const Vec3& target, std::size_t axis) {
    const double t = (coordinate - source[axis]) / (target[axis] - source[axis]);
    return lerpPoint(source, t, target);
}

bool isBounded(double x) {
    return 0.0 <= x && x <= 100.0;
}

// The nth of the twelve edges of the RGB cube, cut by the plane of luminance y; the edges
// run along red (n 0–3), green (4–7) and blue (8–11) with the other two channels at 0 or
// 100. kNoVertex when the plane misses that edge.
Vec3 nthVertex(double y, int n) {
    const double kR = kYFromLinearRgb[0];
    const double kG = kYFromLinearRgb[1];
    const double kB = kYFromLinearRgb[2];
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    if (n < 4) {
        const double g = coordA;
        const double b = coordB;
        const double r = (y - g * kG - b * kB) / kR;
        return isBounded(r) ? Vec3{r, g, b} : kNoVertex;
    }
    if (n < 8) {
        const double b = coordA;
        const double r = coordB;
        const double g = (y - r * kR - b * kB) / kG;
        return isBounded(g) ? Vec3{r, g, b} : kNoVertex;
    }
    const double r = coordA;
    const double g = coordB;
    const double b = (y - r * kR - g * kG) / kB;
    return isBounded(b) ? Vec3{r, g, b} : kNoVertex;
}

// Two vertices of the constant-luminance polygon whose hues enclose the target hue.
std::array<Vec3, 2> bisectToSegment(double y, double targetHue) {
    Vec3 left = kNoVertex;
    Vec3 right = kNoVertex;
    double leftHue = 0.0;
    double rightHue = 0.0;
    bool initialized = false;
    bool uncut = true;
    for (int n = 0; n < 12; ++n) {
        const Vec3 mid = nthVertex(y, n);
        if (mid[0] < 0) {
            continue;
        }
        const double midHue = hueOf(mid);
        if (!initialized) {
            left = mid;
            right = mid;
            leftHue = midHue;
            rightHue = midHue;
            initialized = true;
            continue;
        }
        if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rightHue = midHue;
            } else {
                left = mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

Vec3 midpoint(const Vec3& a, const Vec3& b) {
    return {(a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, (a[2] + b[2]) / 2.0};
}

// Narrows the segment along each axis that differs, stopping at the critical planes, so
// the result rounds to the gamut-boundary colour of that hue.
Vec3 bisectToLimit(double y, double targetHue) {
    auto [left, right] = bisectToSegment(y, targetHue);
    double leftHue = hueOf(left);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (left[axis] == right[axis]) {
            continue;
        }
        int lPlane = 0;
        int rPlane = 0;
        if (left[axis] < right[axis]) {
            lPlane = criticalPlaneBelow(delinearizedExact(left[axis]));
            rPlane = criticalPlaneAbove(delinearizedExact(right[axis]));
        } else {
            lPlane = criticalPlaneAbove(delinearizedExact(left[axis]));
            rPlane = criticalPlaneBelow(delinearizedExact(right[axis]));
        }
        for (int i = 0; i < 8; ++i) {
            if (std::abs(rPlane - lPlane) <= 1) {
                break;
            }
            const int mPlane = static_cast<int>(std::floor((lPlane + rPlane) / 2.0));
            const double midPlaneCoordinate = criticalPlanes()[static_cast<std::size_t>(mPlane)];
            const Vec3 mid = setCoordinate(left, midPlaneCoordinate, right, axis);
            const double midHue = hueOf(mid);
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return midpoint(left, right);
}

// Newton's method on J with 2·f(J)/J standing in for f'(J), where f(J) is the luminance
// of the colour (J, chroma, hue). Returns 0 when the colour leaves the gamut.
QRgb findResultByJ(double hueRadians, double chroma, double y) {
    const ViewingConditions& vc = standardViewingConditions();
    const Mat3& linearFromScaled = linearRgbFromScaledDiscount();
    double j = std::sqrt(y) * 11.0;
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int round = 0; round < 5; ++round) {
        const double jNormalized = j / 100.0;
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        const double gamma =
            23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 scaled{uncompressResponse(rA), uncompressResponse(gA), uncompressResponse(bA)};
        const Vec3 linear = multiply(linearFromScaled, scaled);
        if (linear[0] < 0 || linear[1] < 0 || linear[2] < 0) {
            return 0;
        }
        const double fnj = kYFromLinearRgb[0] * linear[0] + kYFromLinearRgb[1] * linear[1] +
                           kYFromLinearRgb[2] * linear[2];
        if (fnj <= 0) {
            return 0;
        }
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linear[0] > 100.01 || linear[1] > 100.01 || linear[2] > 100.01) {
                return 0;
            }
            return argbFromLinearRgb(linear);
        }
        j = j - (fnj - y) * j / (2.0 * fnj);
    }
    return 0;
}

} // namespace

QRgb solveHct(double hueDegrees, double chroma, double tone) {
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999) {
        return argbFromLstar(tone);
    }
    const double hueRadians = sanitizeDegrees(hueDegrees) / 180.0 * kPi;
    const double y = yFromLstar(tone);
    if (const QRgb exact = findResultByJ(hueRadians, chroma, y); exact != 0) {
        return exact;
    }
    return argbFromLinearRgb(bisectToLimit(y, hueRadians));
}

} // namespace varnette::color
