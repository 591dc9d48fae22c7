/*
 * Builds the type scale in one color and registers the font substitution that its family name
 * depends on. Each style starts from the same family and fallback list, and differs only in its
 * size, weight, line height and letter spacing. The font lists are function-local statics, built
 * on first use and shared afterwards.
 */
#include "app/core/theme/app_text_theme.h"

#include <QFont>

namespace varnette::app {

namespace {

// Sizes, line height and letter spacing are in logical pixels; the weight is on the CSS scale.
AppTextStyle style(double size, int weight, double lineHeight, double letterSpacing,
                   const QColor& color) {
    AppTextStyle result;
    result.fontFamily = kThemeFontFamily;
    result.fontFamilyFallback = themeFontFallback();
    result.fontSize = size;
    result.fontWeight = weight;
    result.lineHeight = lineHeight;
    result.letterSpacing = letterSpacing;
    result.color = color;
    return result;
}

} // namespace

const QStringList& themeFontFallback() {
    // Order matters: it is the order in which fonts are tried, and themeFontFamilies() puts its
    // CJK face in front of it.
    static const QStringList fallback{QStringLiteral("system-font"),
                                      QStringLiteral("sans-serif"),
                                      QStringLiteral(".AppleSystemUIFont"),
                                      QStringLiteral("PingFang SC"),
                                      QStringLiteral("miui"),
                                      QStringLiteral("mipro"),
                                      QStringLiteral("Microsoft YaHei")};
    return fallback;
}

const QStringList& themeFontFamilies() {
    // The lambda runs once, as the initializer of the static, so the substitution is registered a
    // single time however often this is called. The list has eight names: the CJK face and the
    // seven fallbacks.
    static const QStringList families = [] {
        const QStringList list =
            QStringList{QStringLiteral("Noto Sans CJK SC")} + themeFontFallback();
        // Without this the family name has no substitutes of its own, and text that names it alone
        // would get whatever font Qt picks.
        QFont::insertSubstitutions(kThemeFontFamily, list);
        return list;
    }();
    return families;
}

AppTextTheme AppTextTheme::build(const QColor& c) {
    // Called for its side effect: the substitution is in place before a style naming the family is
    // handed out.
    themeFontFamilies();
    // Size, weight, line height and letter spacing as the design system publishes them.
    AppTextTheme theme;
    // For example, 57 pixel text of regular weight on 64 pixel lines, with letters drawn a quarter
    // pixel closer together.
    theme.displayLarge = style(57, 400, 64, -0.25, c);
    theme.displayMedium = style(45, 400, 52, 0, c);
    theme.displaySmall = style(36, 400, 44, 0, c);
    theme.headlineLarge = style(32, 400, 40, 0, c);
    theme.headlineMedium = style(28, 400, 36, 0, c);
    theme.headlineSmall = style(24, 400, 32, 0, c);
    theme.titleLarge = style(22, 400, 28, 0, c);
    theme.titleMedium = style(16, 500, 24, 0.15, c);
    theme.titleSmall = style(14, 500, 20, 0.1, c);
    theme.bodyLarge = style(16, 400, 24, 0.5, c);
    theme.bodyMedium = style(14, 400, 20, 0.25, c);
    theme.bodySmall = style(12, 400, 16, 0.4, c);
    theme.labelLarge = style(14, 500, 20, 0.1, c);
    theme.labelMedium = style(12, 500, 16, 0.5, c);
    theme.labelSmall = style(11, 500, 16, 0.5, c);
    return theme;
}

QString AppTextTheme::toString() const {
    // Pointers spare copying the styles. The list is kept by hand in the order of the scale, so a
    // style added to the theme must be added here to be printed.
    const AppTextStyle* styles[] = {&displayLarge,   &displayMedium, &displaySmall, &headlineLarge,
                                    &headlineMedium, &headlineSmall, &titleLarge,   &titleMedium,
                                    &titleSmall,     &bodyLarge,     &bodyMedium,   &bodySmall,
                                    &labelLarge,     &labelMedium,   &labelSmall};
    QStringList parts;
    for (const AppTextStyle* s : styles) {
        parts << s->toString();
    }
    return QStringLiteral("AppTextTheme(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace varnette::app
