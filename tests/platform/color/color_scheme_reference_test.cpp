/*
 * Compares the schemes that fromSeed builds with tables of expected role colours, one table for
 * each pairing of seed and brightness. references() holds the tables; the test walks them, builds
 * one scheme per table and looks up each listed role by its property name through roleHex. Both
 * sides are compared as #aarrggbb text, so a mismatch prints two readable colours. The tables
 * differ in depth: the two for 0xff2196f3 list dozens of roles, the last four only primary.
 */
#include "platform/color/color_scheme.h"
#include "tests/platform/color/scheme_role.h"

#include <gtest/gtest.h>

namespace varnette::color {
namespace {

// One row of a table. The name must match a ColorScheme property exactly: roleRgb answers 0 for an
// unknown name, which prints as #00000000, so a misspelt role fails as a colour mismatch and not
// as a lookup error.
struct RoleColour {
    const char* role;
    // The alpha byte takes part in the comparison, so it has to be written out: 0x36618e would
    // mean a fully transparent colour and could not match the opaque 0xff36618e.
    QRgb expected;
};

// One scheme to reproduce. A seed may occur twice, once for each brightness, because the light
// values do not give the dark ones.
struct Reference {
    const char* source;
    QRgb seed;
    bool dark;
    // May be a partial list. A role left out is simply not compared, so a new ColorScheme property
    // goes unchecked here until a row names it.
    std::vector<RoleColour> roles;
};

// Published outputs of the tonal-spot scheme at standard contrast, named by source.
const std::vector<Reference>& references() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Some rows can be checked against each other when editing: in the two tables for
    // 0xff2196f3 the fixed roles agree, such as primaryFixed at 0xffd1e4ff, and inversePrimary of
    // one is primary of the other, 0xffa0cafd for light and 0xff36618e for dark. In both,
    // surfaceTint repeats primary.
    static const std::vector<Reference> all{
        {"toolkit fromSeed, Colors.blue, light",
         0xff2196f3,
         false,
         {{"primary", 0xff36618e},
          {"onPrimary", 0xffffffff},
          {"primaryContainer", 0xffd1e4ff},
          {"onPrimaryContainer", 0xff001d36},
          {"primaryFixed", 0xffd1e4ff},
          {"primaryFixedDim", 0xffa0cafd},
          {"onPrimaryFixed", 0xff001d36},
          {"onPrimaryFixedVariant", 0xff194975},
          {"secondary", 0xff535f70},
          {"onSecondary", 0xffffffff},
          {"secondaryContainer", 0xffd7e3f7},
          {"onSecondaryContainer", 0xff101c2b},
          {"secondaryFixed", 0xffd7e3f7},
          {"secondaryFixedDim", 0xffbbc7db},
          {"onSecondaryFixed", 0xff101c2b},
          {"onSecondaryFixedVariant", 0xff3b4858},
          {"tertiary", 0xff6b5778},
          {"onTertiary", 0xffffffff},
          {"tertiaryContainer", 0xfff2daff},
          {"onTertiaryContainer", 0xff251431},
          {"tertiaryFixed", 0xfff2daff},
          {"tertiaryFixedDim", 0xffd6bee4},
          {"onTertiaryFixed", 0xff251431},
          {"onTertiaryFixedVariant", 0xff523f5f},
          {"error", 0xffba1a1a},
          {"onError", 0xffffffff},
          {"errorContainer", 0xffffdad6},
          {"onErrorContainer", 0xff410002},
          {"outline", 0xff73777f},
          {"outlineVariant", 0xffc3c7cf},
          {"background", 0xfff8f9ff},
          {"onBackground", 0xff191c20},
          {"surface", 0xfff8f9ff},
          {"surfaceBright", 0xfff8f9ff},
          {"surfaceDim", 0xffd8dae0},
          {"surfaceContainerLowest", 0xffffffff},
          {"surfaceContainerLow", 0xfff2f3fa},
          {"surfaceContainer", 0xffeceef4},
          {"surfaceContainerHigh", 0xffe6e8ee},
          {"surfaceContainerHighest", 0xffe1e2e8},
          {"onSurface", 0xff191c20},
          {"surfaceVariant", 0xffdfe2eb},
          {"onSurfaceVariant", 0xff43474e},
          {"inverseSurface", 0xff2e3135},
          {"onInverseSurface", 0xffeff0f7},
          {"inversePrimary", 0xffa0cafd},
          {"shadow", 0xff000000},
          {"scrim", 0xff000000},
          {"surfaceTint", 0xff36618e}}},
        {"toolkit fromSeed, Colors.blue, dark",
         0xff2196f3,
         true,
         {{"primary", 0xffa0cafd},
          {"onPrimary", 0xff003258},
          {"primaryContainer", 0xff194975},
          {"onPrimaryContainer", 0xffd1e4ff},
          {"primaryFixed", 0xffd1e4ff},
          {"primaryFixedDim", 0xffa0cafd},
          {"onPrimaryFixed", 0xff001d36},
          {"onPrimaryFixedVariant", 0xff194975},
          {"secondary", 0xffbbc7db},
          {"onSecondary", 0xff253140},
          {"secondaryContainer", 0xff3b4858},
          {"onSecondaryContainer", 0xffd7e3f7},
          {"secondaryFixed", 0xffd7e3f7},
          {"secondaryFixedDim", 0xffbbc7db},
          {"onSecondaryFixed", 0xff101c2b},
          {"onSecondaryFixedVariant", 0xff3b4858},
          {"tertiary", 0xffd6bee4},
          {"onTertiary", 0xff3b2948},
          {"tertiaryContainer", 0xff523f5f},
          {"onTertiaryContainer", 0xfff2daff},
          {"tertiaryFixed", 0xfff2daff},
          {"tertiaryFixedDim", 0xffd6bee4},
          {"onTertiaryFixed", 0xff251431},
          {"onTertiaryFixedVariant", 0xff523f5f},
          {"error", 0xffffb4ab},
          {"onError", 0xff690005},
          {"errorContainer", 0xff93000a},
          {"onErrorContainer", 0xffffdad6},
          {"outline", 0xff8d9199},
          {"outlineVariant", 0xff43474e},
          {"background", 0xff111418},
          {"onBackground", 0xffe1e2e8},
          {"surface", 0xff111418},
          {"surfaceDim", 0xff111418},
          {"surfaceBright", 0xff36393e},
          {"surfaceContainerLowest", 0xff0b0e13},
          {"surfaceContainerLow", 0xff191c20},
          {"surfaceContainer", 0xff1d2024},
          {"surfaceContainerHigh", 0xff272a2f},
          {"surfaceContainerHighest", 0xff32353a},
          {"onSurface", 0xffe1e2e8},
          {"surfaceVariant", 0xff43474e},
          {"onSurfaceVariant", 0xffc3c7cf},
          {"inverseSurface", 0xffe1e2e8},
          {"onInverseSurface", 0xff2e3135},
          {"inversePrimary", 0xff36618e},
          {"shadow", 0xff000000},
          {"scrim", 0xff000000},
          {"surfaceTint", 0xffa0cafd}}},
        {"colour utilities tests, tonal spot of pure blue, light",
         0xff0000ff,
         false,
         {{"primary", 0xff555992},
          {"primaryContainer", 0xffe0e0ff},
          {"onPrimaryContainer", 0xff11144b},
          {"onSecondary", 0xffffffff},
          {"onTertiary", 0xffffffff},
          {"onError", 0xffffffff},
          {"surface", 0xfffbf8ff},
          {"onSurface", 0xff1b1b21}}},
        {"colour utilities tests, tonal spot of pure blue, dark",
         0xff0000ff,
         true,
         {{"primary", 0xffbec2ff},
          {"primaryContainer", 0xff3e4278},
          {"onPrimaryContainer", 0xffe0e0ff},
          {"onSecondary", 0xff2e2f42},
          {"onTertiary", 0xff46263b},
          {"onTertiaryContainer", 0xffffd8ee},
          {"onError", 0xff690005},
          {"surface", 0xff131318},
          {"onSurface", 0xffe4e1e9}}},
        // A published token set generated from the baseline purple with the 2025 tones for
        // light on-containers; the roles it shares with the 2021 tones are checked.
        {"published tokens, seed 0xff6750a4, light",
         0xff6750a4,
         false,
         {{"primary", 0xff65558f},
          {"onPrimary", 0xffffffff},
          {"primaryContainer", 0xffe9ddff},
          {"onPrimaryFixed", 0xff201047},
          {"secondary", 0xff625b71},
          {"secondaryContainer", 0xffe8def8},
          {"tertiary", 0xff7e5260},
          {"tertiaryContainer", 0xffffd9e3},
          {"surface", 0xfffdf7ff},
          {"onSurface", 0xff1d1b20},
          {"surfaceDim", 0xffded8e0},
          {"surfaceContainerLow", 0xfff8f2fa},
          {"surfaceContainer", 0xfff2ecf4},
          {"surfaceContainerHigh", 0xffece6ee},
          {"surfaceContainerHighest", 0xffe6e0e9},
          {"outline", 0xff7a757f},
          {"inverseSurface", 0xff322f35}}},
        {"published tokens, seed 0xff6750a4, dark",
         0xff6750a4,
         true,
         {{"primary", 0xffcfbdfe},
          {"onPrimary", 0xff36275d},
          {"primaryContainer", 0xff4d3d75},
          {"onPrimaryContainer", 0xffe9ddff},
          {"secondary", 0xffcbc2db},
          {"tertiary", 0xffefb8c8},
          {"surface", 0xff141218},
          {"onSurface", 0xffe6e0e9},
          {"surfaceBright", 0xff3b383e},
          {"surfaceContainer", 0xff211f24},
          {"surfaceContainerHighest", 0xff36343a},
          {"outline", 0xff948f99}}},
        // Seeds at the corners of the gamut: black has hue 0, white a faint cyan.
        {"toolkit fromSeed, black", 0xff000000, false, {{"primary", 0xff8c4a60}}},
        {"toolkit fromSeed, pure green", 0xff00ff00, false, {{"primary", 0xff406836}}},
        {"toolkit fromSeed, 0xff6559f5", 0xff6559f5, false, {{"primary", 0xff5b5891}}},
        {"toolkit fromSeed, white", 0xffffffff, false, {{"primary", 0xff006874}}},
    };
    return all;
}

// The checks are EXPECT and not ASSERT, so one wrong role does not hide the others. The pattern of
// failures helps to find the cause: a whole family failing together, such as primary,
// primaryContainer and inversePrimary, points to its palette, a single role to the tone chosen for
// it.
TEST(ColorSchemeFromSeed, MatchesPublishedSchemes) {
    for (const Reference& reference : references()) {
        // Adds the table's name to each failure inside the loop; without it, a failing primary
        // would not tell which of the ten schemes it belongs to.
        SCOPED_TRACE(reference.source);
        // The seed steers the scheme but need not appear in it: 0xff2196f3 gives the calmer
        // primary 0xff36618e in light and 0xffa0cafd in dark.
        const ColorScheme scheme = fromSeed(reference.seed, reference.dark);
        // The scheme has to report its own brightness, which no role colour would reveal if it
        // were wrong.
        EXPECT_EQ(scheme.dark, reference.dark);
        for (const RoleColour& role : reference.roles) {
            // For the first row, both sides have to read #ff36618e.
            EXPECT_EQ(roleHex(scheme, role.role), hexOf(role.expected)) << role.role;
        }
    }
}

} // namespace
} // namespace varnette::color
