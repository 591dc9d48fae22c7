/*
 * Derives a full scheme from one seed colour. The seed yields a set of palettes, and each role
 * takes one tone from one palette, picked from a light and dark pair. The palette settles the hue
 * family and the tone settles the lightness, so contrast between roles follows from the tone
 * numbers below.
 */
#include "platform/color/color_scheme.h"

#include "platform/color/tonal_spot_palettes.h"

namespace varnette::color {

// The roles' tones at standard contrast. Every foreground already meets its minimum
// contrast against its background at these tones, and each container stays at least
// 10 tones from its accent, so no role needs the contrast adjustments that other
// contrast levels make.
ColorScheme fromSeed(QRgb seed, bool dark) {
    // The palettes don't depend on dark, so both schemes of a seed share them and differ only in
    // tones.
    const SchemePalettes p = tonalSpotPalettes(seed);
    // The light tone comes first: with 40, 80 a light scheme gets tone 40 and a dark one tone 80.
    // QColor::fromRgb ignores alpha, so each role is opaque.
    const auto role = [dark](const TonalPalette& palette, double lightTone, double darkTone) {
        return QColor::fromRgb(palette.tone(dark ? darkTone : lightTone));
    };

    ColorScheme s;
    s.dark = dark;

    // In light, tone 40 under onPrimary's tone 100 has luminances 11.25 and 100, a contrast of 105
    // / 16.25, about 6.5.
    s.primary = role(p.primary, 40, 80);
    s.onPrimary = role(p.primary, 100, 20);
    s.primaryContainer = role(p.primary, 90, 30);
    s.onPrimaryContainer = role(p.primary, 10, 90);
    s.primaryFixed = role(p.primary, 90, 90);
    s.primaryFixedDim = role(p.primary, 80, 80);
    s.onPrimaryFixed = role(p.primary, 10, 10);
    s.onPrimaryFixedVariant = role(p.primary, 30, 30);

    s.secondary = role(p.secondary, 40, 80);
    s.onSecondary = role(p.secondary, 100, 20);
    s.secondaryContainer = role(p.secondary, 90, 30);
    s.onSecondaryContainer = role(p.secondary, 10, 90);
    s.secondaryFixed = role(p.secondary, 90, 90);
    s.secondaryFixedDim = role(p.secondary, 80, 80);
    s.onSecondaryFixed = role(p.secondary, 10, 10);
    s.onSecondaryFixedVariant = role(p.secondary, 30, 30);

    s.tertiary = role(p.tertiary, 40, 80);
    s.onTertiary = role(p.tertiary, 100, 20);
    s.tertiaryContainer = role(p.tertiary, 90, 30);
    s.onTertiaryContainer = role(p.tertiary, 10, 90);
    s.tertiaryFixed = role(p.tertiary, 90, 90);
    s.tertiaryFixedDim = role(p.tertiary, 80, 80);
    s.onTertiaryFixed = role(p.tertiary, 10, 10);
    s.onTertiaryFixedVariant = role(p.tertiary, 30, 30);

    s.error = role(p.error, 40, 80);
    s.onError = role(p.error, 100, 20);
    s.errorContainer = role(p.error, 90, 30);
    s.onErrorContainer = role(p.error, 10, 90);

    s.surface = role(p.neutral, 98, 6);
    s.onSurface = role(p.neutral, 10, 90);
    // In dark, surfaceDim matches surface at 6; in light, surfaceBright matches it at 98.
    s.surfaceDim = role(p.neutral, 87, 6);
    s.surfaceBright = role(p.neutral, 98, 24);
    s.surfaceContainerLowest = role(p.neutral, 100, 4);
    s.surfaceContainerLow = role(p.neutral, 96, 10);
    s.surfaceContainer = role(p.neutral, 94, 12);
    s.surfaceContainerHigh = role(p.neutral, 92, 17);
    s.surfaceContainerHighest = role(p.neutral, 90, 22);
    s.onSurfaceVariant = role(p.neutralVariant, 30, 80);

    // Against the light surface at 98, outline at 50 has a contrast of about 4.3 and
    // outlineVariant at 80 only about 1.6.
    s.outline = role(p.neutralVariant, 50, 60);
    s.outlineVariant = role(p.neutralVariant, 80, 30);
    // Tone 0 is black whatever the palette.
    s.shadow = role(p.neutral, 0, 0);
    s.scrim = role(p.neutral, 0, 0);
    s.inverseSurface = role(p.neutral, 20, 90);
    s.onInverseSurface = role(p.neutral, 95, 20);
    s.inversePrimary = role(p.primary, 80, 40);
    s.surfaceTint = role(p.primary, 40, 80);

    // Repeats the tones of surface and onSurface; change both places together.
    s.background = role(p.neutral, 98, 6);
    s.onBackground = role(p.neutral, 10, 90);
    s.surfaceVariant = role(p.neutralVariant, 90, 30);
    return s;
}

} // namespace varnette::color
