#pragma once

#include "platform/color/srgb.h"

namespace varnette::color {

// The CAM16 viewing-condition parameters, precomputed once for a viewing environment.
struct ViewingConditions {
    double n = 0;   // background luminance relative to white
    double aw = 0;  // achromatic response of white
    double nbb = 0; // background brightness induction
    double ncb = 0; // chromatic brightness induction
    double c = 0;   // surround impact
    double nc = 0;  // chromatic induction
    Vec3 rgbD{};    // degree-of-adaptation factors per cone response
    double fl = 0;  // luminance-level adaptation
    double flRoot = 0;
    double z = 0; // base exponential nonlinearity
};

// sRGB's D65 white, adapting luminance 200/π · Y(L* 50)/100 cd/m², a background of
// L* 50, average surround, illuminant not discounted: the environment HCT is defined in.
const ViewingConditions& standardViewingConditions();

ViewingConditions makeViewingConditions(const Vec3& whitePoint, double adaptingLuminance,
                                        double backgroundLstar, double surround,
                                        bool discountingIlluminant);

// Linear sRGB to the discounted, luminance-adapted cone responses that the CAM16
// compression takes as input: the CAM16 matrix after XYZ, scaled by D and F_L/100.
const Mat3& scaledDiscountFromLinearRgb();
const Mat3& linearRgbFromScaledDiscount();

} // namespace varnette::color
