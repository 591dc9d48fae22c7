/*
 * Checks cam16FromArgb against a table of five colours, and the conversions between L* and
 * luminance at known points and as inverses of each other.
 */
#include "platform/color/cam16.h"
#include "platform/color/srgb.h"

#include <QString>

#include <gtest/gtest.h>

namespace varnette::color {
namespace {

struct KnownAppearance {
    QRgb argb;
    double j, chroma, hue, m, s, q;
};

// Published reference appearances under the standard viewing conditions.
const KnownAppearance kKnown[] = {
    {0xffff0000, 46.445, 113.357, 27.408, 89.494, 91.889, 105.988},
    {0xff00ff00, 79.331, 108.410, 142.139, 85.587, 78.604, 138.520},
    {0xff0000ff, 25.465, 87.230, 282.788, 68.867, 93.674, 78.481},
    {0xffffffff, 100.0, 2.869, 209.492, 2.265, 12.068, 155.521},
    {0xff000000, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
};

TEST(Cam16, MatchesPublishedAppearanceOfPrimariesWhiteAndBlack) {
    for (const KnownAppearance& known : kKnown) {
        SCOPED_TRACE(QString::number(known.argb, 16).toStdString());
        const Cam16 cam = cam16FromArgb(known.argb);
        // EXPECT_NEAR fails on NaN too, so the black row also demands real zeros at zero
        // lightness.
        EXPECT_NEAR(cam.j, known.j, 0.001);
        EXPECT_NEAR(cam.chroma, known.chroma, 0.001);
        EXPECT_NEAR(cam.hue, known.hue, 0.001);
        EXPECT_NEAR(cam.m, known.m, 0.001);
        EXPECT_NEAR(cam.s, known.s, 0.001);
        EXPECT_NEAR(cam.q, known.q, 0.001);
    }
}

TEST(Lightness, MidGreyIsEighteenPercentLuminance) {
    // L* 50 gives ((50 + 16) / 116)^3 * 100, about 18.419, which lies within the tolerance.
    EXPECT_NEAR(yFromLstar(50.0), 18.418, 0.001);
    EXPECT_DOUBLE_EQ(yFromLstar(0.0), 0.0);
    EXPECT_NEAR(yFromLstar(100.0), 100.0, 1e-9);
    // 37.5 is no tabulated point; it shows that the two functions undo each other between the
    // ends.
    EXPECT_NEAR(lstarFromY(yFromLstar(37.5)), 37.5, 1e-9);
}

} // namespace
} // namespace varnette::color
