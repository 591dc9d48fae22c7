/*
 * Checks that Hct and its solver turn colours into hue, chroma and tone and back without loss, and
 * that requests no sRGB colour can meet still get a sensible answer: black, white, or less chroma
 * at the same hue and tone.
 */
#include "platform/color/hct.h"
#include "platform/color/hct_solver.h"

#include "tests/platform/color/hex_text.h"

#include <gtest/gtest.h>

namespace varnette::color {
namespace {

TEST(Hct, RoundTripsNamedColoursExactly) {
    const QRgb colours[] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff, 0xff000000,
                            0xff777777, 0xff6750a4, 0xff4285f4, 0xff31c27c, 0xfff6f6f6,
                            0xff3b82f6, 0xff7c6cf2, 0xfff1cadc, 0xffff8a3d, 0xff00b364,
                            0xff010203, 0xfffefdfc, 0xffffff00, 0xff00ffff, 0xffff00ff};
    for (QRgb argb : colours) {
        EXPECT_EQ(hexOf(Hct::fromArgb(argb).toArgb()), hexOf(argb));
    }
}

// Every sRGB colour has an exact HCT: solving its own hue, chroma and tone must land on
// it, across the whole cube including its edges and near-greys.
TEST(Hct, RoundTripsAGridThroughTheWholeCube) {
    int mismatches = 0;
    // Steps of 5 reach 255 exactly, so the faces of the cube are included: 52 values per channel,
    // 140,608 colours.
    for (int r = 0; r < 256; r += 5) {
        for (int g = 0; g < 256; g += 5) {
            for (int b = 0; b < 256; b += 5) {
                const QRgb argb = qRgb(r, g, b);
                const QRgb back = Hct::fromArgb(argb).toArgb();
                if (back != argb) {
                    ADD_FAILURE() << hexOf(argb) << " came back as " << hexOf(back);
                    // Gives up at the eleventh mismatch, so a broken solver does not flood the
                    // log.
                    if (++mismatches > 10) {
                        return;
                    }
                }
            }
        }
    }
}

TEST(HctSolver, GivesGreysAtZeroChromaAndAtTheToneLimits) {
    EXPECT_EQ(hexOf(solveHct(120.0, 0.0, 50.0)), hexOf(0xff777777));
    // At tones 0 and 100 the asked chroma of 40 has to give way, as only black and white exist
    // there.
    EXPECT_EQ(hexOf(solveHct(120.0, 40.0, 0.0)), hexOf(0xff000000));
    EXPECT_EQ(hexOf(solveHct(120.0, 40.0, 100.0)), hexOf(0xffffffff));
}

TEST(HctSolver, KeepsHueAndToneWhenChromaIsOutOfGamut) {
    const Hct asked{282.788, 200.0, 50.0};
    const Hct got = Hct::fromArgb(asked.toArgb());
    // The tolerances leave room for rounding to 8-bit channels.
    EXPECT_NEAR(got.tone, 50.0, 0.5);
    EXPECT_NEAR(got.hue, asked.hue, 1.5);
    EXPECT_LT(got.chroma, 200.0);
}

TEST(HctSolver, WrapsHuesOutsideOneTurn) {
    // Whole turns do not count: -60 + 360 = 300, and 420 - 360 = 60 below.
    EXPECT_EQ(hexOf(solveHct(-60.0, 30.0, 60.0)), hexOf(solveHct(300.0, 30.0, 60.0)));
    EXPECT_EQ(hexOf(solveHct(420.0, 30.0, 60.0)), hexOf(solveHct(60.0, 30.0, 60.0)));
}

} // namespace
} // namespace varnette::color
