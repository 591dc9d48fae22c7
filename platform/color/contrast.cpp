/*
 * Computes contrast from luminance on the 0..100 scale, where the 0.05 of the WCAG formula becomes
 * 5.
 */
#include "platform/color/contrast.h"

#include "platform/color/srgb.h"

#include <algorithm>

namespace varnette::color {

namespace {

double ratioOfYs(double a, double b) {
    // Putting the lighter value on top makes argument order irrelevant; white on black gives 105 /
    // 5 = 21.
    return (std::max(a, b) + 5.0) / (std::min(a, b) + 5.0);
}

} // namespace

double contrastRatioOfTones(double toneA, double toneB) {
    return ratioOfYs(yFromLstar(std::clamp(toneA, 0.0, 100.0)),
                     yFromLstar(std::clamp(toneB, 0.0, 100.0)));
}

double contrastRatio(QRgb a, QRgb b) {
    return ratioOfYs(xyzFromArgb(a)[1], xyzFromArgb(b)[1]);
}

} // namespace varnette::color
