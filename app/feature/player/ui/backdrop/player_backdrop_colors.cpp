/*
 * Derives the backdrop's four colours from one accent colour and serves them, with the glow's
 * placement, to QML as maps. A request picks the accent or the primary colour, converts it to HSL
 * once and puts the result through a table of tones. There the saturation is limited, the
 * lightness replaced and surface colour blended in, so the accent decides the hue but not how
 * light the page is. No state is kept between calls.
 */
#include "app/feature/player/ui/backdrop/player_backdrop_colors.h"

#include "packages/tintwell/hsl_color.h"

#include <QQmlEngine>
#include <algorithm>

namespace varnette::app {

namespace {

// The constants below fill the fields by position, so a reordering here must be repeated in each
// row. No saturation limit may drop under 0.18, the lower bound in `toned`, because std::clamp
// needs its bounds in order.
struct BackdropTone {
    double saturationLimitDark;
    double saturationLimitLight;
    double lightnessDark;
    double lightnessLight;
    double surfaceShareDark;
    double surfaceShareLight;
};

constexpr BackdropTone kTopTone{0.32, 0.34, 0.13, 0.9, 0.14, 0.1};
constexpr BackdropTone kMiddleTone{0.28, 0.3, 0.16, 0.88, 0.2, 0.18};
// Both limits equal the lower bound, so this colour has a saturation of 0.18 before blending,
// whatever the accent.
constexpr BackdropTone kBottomTone{0.18, 0.18, 0.11, 0.94, 0.32, 0.42};
constexpr BackdropTone kGlowTone{0.45, 0.42, 0.28, 0.78, 0, 0};

// QML passes undefined (or null) for no accent colour.
QColor accentOrPrimary(const QVariant& accent, const QColor& primary) {
    const QColor color = accent.value<QColor>();
    return accent.isValid() && !accent.isNull() && color.isValid() ? color : primary;
}

// `t` is the share of b: 0 gives a, 1 gives b. A red of 0.2 blended with 1.0 at 0.14 becomes 0.2 +
// 0.8 × 0.14 = 0.312.
QColor blendColors(const QColor& a, const QColor& b, double t) {
    const auto mix = [t](float x, float y) { return x + (y - x) * static_cast<float>(t); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                            mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
}

QColor toned(const tintwell::Hsl& base, const BackdropTone& tone, bool dark,
             const QColor& surface) {
    tintwell::Hsl hsl = base;
    // For the dark top colour an accent saturation of 0.8 is cut to 0.32, and a near-grey 0.05 is
    // raised to 0.18.
    hsl.saturation = std::clamp(hsl.saturation, 0.18,
                                dark ? tone.saturationLimitDark : tone.saturationLimitLight);
    hsl.lightness = dark ? tone.lightnessDark : tone.lightnessLight;
    const QColor color = tintwell::rgbOf(hsl).toQColor();
    const double share = dark ? tone.surfaceShareDark : tone.surfaceShareLight;
    return share > 0 ? blendColors(color, surface, share) : color;
}

} // namespace

QString toString(PlayerBackdropVariant variant) {
    return variant == PlayerBackdropVariant::desktop
               ? QStringLiteral("PlayerBackdropVariant.desktop")
               : QStringLiteral("PlayerBackdropVariant.mobile");
}

BackdropColors BackdropColors::from(const QColor& base, bool dark, const QColor& surface) {
    const QColor rgb = base.toRgb();
    // Only red, green and blue go in, so the accent's alpha is dropped here.
    const tintwell::Hsl hsl = tintwell::hslOf({rgb.red(), rgb.green(), rgb.blue()});
    return {toned(hsl, kTopTone, dark, surface), toned(hsl, kMiddleTone, dark, surface),
            toned(hsl, kBottomTone, dark, surface), toned(hsl, kGlowTone, dark, surface)};
}

BackdropColors BackdropColors::lerp(const BackdropColors& a, const BackdropColors& b, double t) {
    return {blendColors(a.top, b.top, t), blendColors(a.middle, b.middle, t),
            blendColors(a.bottom, b.bottom, t), blendColors(a.glow, b.glow, t)};
}

BackdropGlowGeometry backdropGlowOf(PlayerBackdropVariant variant) {
    if (variant == PlayerBackdropVariant::desktop) {
        return {-0.42, -0.08, 0.52, 0.72, 0.24};
    }
    return {-0.34, -0.28, 0.64, 0.42, 0.2};
}

// The constructor is private, so the QML engine gets its singleton from here and then owns it.
PlayerBackdropRules* PlayerBackdropRules::create(QQmlEngine*, QJSEngine*) {
    return new PlayerBackdropRules;
}

QVariantMap PlayerBackdropRules::colors(const QVariant& accent, const QColor& primary, bool dark,
                                        const QColor& surface) const {
    const BackdropColors colors =
        BackdropColors::from(accentOrPrimary(accent, primary), dark, surface);
    return {{QStringLiteral("top"), colors.top},
            {QStringLiteral("middle"), colors.middle},
            {QStringLiteral("bottom"), colors.bottom},
            {QStringLiteral("glow"), colors.glow}};
}

QVariantMap PlayerBackdropRules::glow(bool desktop) const {
    const BackdropGlowGeometry glow =
        backdropGlowOf(desktop ? PlayerBackdropVariant::desktop : PlayerBackdropVariant::mobile);
    return {{QStringLiteral("alignX"), glow.alignX},
            {QStringLiteral("alignY"), glow.alignY},
            {QStringLiteral("widthFactor"), glow.widthFactor},
            {QStringLiteral("heightFactor"), glow.heightFactor},
            {QStringLiteral("opacity"), glow.opacity}};
}

} // namespace varnette::app
