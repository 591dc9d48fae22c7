/*
 * Checks the colours a TonalPalette gives for fixed tones, with one hue at two chromas, then that
 * repeated questions get the same answer and that equality depends on hue and chroma.
 */
#include "platform/color/hct.h"
#include "platform/color/tonal_palette.h"

#include "tests/platform/color/hex_text.h"

#include <gtest/gtest.h>

namespace varnette::color {
namespace {

struct ToneCase {
    double tone;
    QRgb expected;
};

// Published reference tones for the hue of pure blue: at full chroma (mostly beyond the
// gamut, so the bisection decides) and at chroma 16 (inside it, Newton's method decides).
const ToneCase kBlueAtFullChroma[] = {
    {0, 0xff000000},  {3, 0xff00003c},  {10, 0xff00006e}, {20, 0xff0001ac},  {30, 0xff0000ef},
    {40, 0xff343dff}, {50, 0xff5a64ff}, {60, 0xff7c84ff}, {70, 0xff9da3ff},  {80, 0xffbec2ff},
    {90, 0xffe0e0ff}, {95, 0xfff1efff}, {99, 0xfffffbff}, {100, 0xffffffff},
};
const ToneCase kBlueAtChroma16[] = {
    {0, 0xff000000},  {10, 0xff191a2c}, {20, 0xff2e2f42}, {30, 0xff444559},
    {40, 0xff5c5d72}, {50, 0xff75758b}, {60, 0xff8f8fa6}, {70, 0xffa9a9c1},
    {80, 0xffc5c4dd}, {90, 0xffe1e0f9}, {95, 0xfff1efff}, {100, 0xffffffff},
};

TEST(TonalPalette, MatchesPublishedTonesOfBlue) {
    const Hct blue = Hct::fromArgb(0xff0000ff);
    // The chroma is that of pure blue itself, about 87, which few tones can show; the table's
    // light and dark ends therefore fade towards white and black.
    const TonalPalette full(blue.hue, blue.chroma);
    for (const ToneCase& c : kBlueAtFullChroma) {
        EXPECT_EQ(hexOf(full.tone(c.tone)), hexOf(c.expected)) << "tone " << c.tone;
    }
    const TonalPalette calm(blue.hue, 16.0);
    for (const ToneCase& c : kBlueAtChroma16) {
        EXPECT_EQ(hexOf(calm.tone(c.tone)), hexOf(c.expected)) << "tone " << c.tone;
    }
}

TEST(TonalPalette, AnswersRepeatedTonesAlikeAndComparesByHueAndChroma) {
    const TonalPalette palette(150.0, 36.0);
    const QRgb first = palette.tone(40);
    EXPECT_EQ(palette.tone(40), first);
    // A fresh palette must agree too, so the answer cannot depend on what was asked before.
    EXPECT_EQ(TonalPalette(150.0, 36.0).tone(40), first);
    // The left palette has already answered a tone and the right one has not, yet they must be
    // equal.
    EXPECT_EQ(palette, TonalPalette(150.0, 36.0));
    EXPECT_NE(palette, TonalPalette(150.0, 16.0));
}

} // namespace
} // namespace varnette::color
