/*
 * Checks properties that schemes from fromSeed must have whatever the seed, where exact colours
 * are not the point: enough contrast between paired roles, equal results for equal input, no
 * influence of the seed's alpha, and a text form that names each property. Roles are looked up by
 * name through roleRgb and roleHex, so the contrast rules can be a plain table.
 */
#include "platform/color/color_scheme.h"
#include "platform/color/contrast.h"
#include "tests/platform/color/scheme_role.h"

#include <gtest/gtest.h>

namespace varnette::color {
namespace {

struct ContrastRule {
    const char* foreground;
    const char* background;
    // The lowest ratio allowed, itself included. Ratios run from 1 for equal luminance to 21 for
    // black on white.
    double minimum;
};

// The minimum contrasts the design system asks of each pair at standard contrast. Text on
// surfaces is checked against both extreme surfaces, which covers every surface between.
const ContrastRule kRules[] = {
    {"onPrimary", "primary", 4.5},
    {"onPrimaryContainer", "primaryContainer", 4.5},
    {"onSecondary", "secondary", 4.5},
    {"onSecondaryContainer", "secondaryContainer", 4.5},
    {"onTertiary", "tertiary", 4.5},
    {"onTertiaryContainer", "tertiaryContainer", 4.5},
    {"onError", "error", 4.5},
    {"onErrorContainer", "errorContainer", 4.5},
    {"onPrimaryFixed", "primaryFixedDim", 4.5},
    {"onPrimaryFixedVariant", "primaryFixedDim", 4.5},
    {"onSurface", "surfaceDim", 4.5},
    {"onSurface", "surfaceBright", 4.5},
    {"onSurfaceVariant", "surfaceDim", 4.5},
    {"onSurfaceVariant", "surfaceBright", 4.5},
    {"outline", "surfaceDim", 3.0},
    {"outline", "surfaceBright", 3.0},
    {"onInverseSurface", "inverseSurface", 4.5},
    {"inversePrimary", "inverseSurface", 3.0},
    {"onBackground", "background", 3.0},
};

// The seeds of the application's themes and a few extremes.
const QRgb kSeeds[] = {0xff31c27c, 0xfff6f6f6, 0xff3b82f6, 0xff7c6cf2, 0xfff1cadc,
                       0xffff8a3d, 0xff6750a4, 0xff4285f4, 0xff000000, 0xffffffff};

// Crosses ten seeds with both brightnesses and 19 rules, 380 ratios in all. Black and white are
// among the seeds because they have little or no hue to build on.
TEST(ColorSchemeFromSeed, StandardTonesMeetTheMinimumContrastsWithoutAdjustment) {
    for (QRgb seed : kSeeds) {
        for (bool dark : {false, true}) {
            const ColorScheme scheme = fromSeed(seed, dark);
            for (const ContrastRule& rule : kRules) {
                const double ratio = contrastRatio(roleRgb(scheme, rule.foreground),
                                                   roleRgb(scheme, rule.background));
                // The message names pair, seed and brightness, since the loops add no trace of
                // their own.
                EXPECT_GE(ratio, rule.minimum)
                    << rule.foreground << " on " << rule.background << ", seed "
                    << QString::number(seed, 16).toStdString() << (dark ? " dark" : " light");
            }
        }
    }
    // Anchors the scale: luminances 0 and 100 give (100 + 5) / (0 + 5) = 21.
    EXPECT_NEAR(contrastRatioOfTones(0, 100), 21.0, 1e-9);
}

TEST(ColorSchemeFromSeed, LightAndDarkShareTheirPalettes) {
    const ColorScheme light = fromSeed(0xff31c27c, false);
    const ColorScheme dark = fromSeed(0xff31c27c, true);
    EXPECT_FALSE(light.dark);
    EXPECT_TRUE(dark.dark);
    EXPECT_NE(light, dark);
    // A second run with the same input must compare equal, so the inequality above really comes
    // from the brightness.
    EXPECT_EQ(light, fromSeed(0xff31c27c, false));
    // Dark primary and light inverse primary are the same tone of the same palette.
    EXPECT_EQ(roleHex(dark, "primary"), roleHex(light, "inversePrimary"));
    EXPECT_EQ(roleHex(light, "surfaceTint"), roleHex(light, "primary"));
}

TEST(ColorSchemeFromSeed, IgnoresTheSeedsAlpha) {
    // The seeds differ only in alpha, 0x80 against 0xff, and whole schemes are compared.
    EXPECT_EQ(fromSeed(0x8031c27c, false), fromSeed(0xff31c27c, false));
}

TEST(ColorScheme, OverridingOneRoleLeavesTheOthers) {
    const ColorScheme base = fromSeed(0xfff6f6f6, false);
    ColorScheme themed = base;
    themed.primary = QColor::fromRgb(0xff00b364);
    EXPECT_EQ(roleHex(themed, "primary"), "#ff00b364");
    // Roles are plain values once the scheme is built: changing primary does not recompute the
    // colour that goes on it.
    EXPECT_EQ(roleHex(themed, "onPrimary"), roleHex(base, "onPrimary"));
    EXPECT_NE(themed, base);
}

TEST(ColorScheme, TextFormNamesEveryRole) {
    const QString text = fromSeed(0xff2196f3, false).toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("ColorScheme(dark=false, primary=#ff36618e, ")));
    EXPECT_TRUE(text.contains(QStringLiteral("surfaceVariant=#ffdfe2eb)")));
    // Each property, dark included, writes one equals sign, so a property missing from the text
    // makes the counts differ.
    EXPECT_EQ(text.count(QStringLiteral("=")), ColorScheme::staticMetaObject.propertyCount());
}

} // namespace
} // namespace varnette::color
