// The light and dark themes built from a catalogue entry.
#include "app/core/theme/app_theme.h"
#include "app/core/theme/neutral_color.h"
#include "app/core/theme/theme_catalogue.h"

#include "tests/support/qt_printers.h"

#include <QFont>
#include <QFontInfo>
#include <QMetaMethod>
#include <QMetaObject>
#include <gtest/gtest.h>

using namespace varnette::app;

// Compares the themes that AppTheme builds with their sources: the catalogue entry, the colour
// scheme generated from its seed, and fixed numbers for shapes and text. The neutral colour is
// checked by brightness, by theme, and through the meta-object call that QML uses. The expected
// schemes are generated again in the test, so a role that the theme changes on the way shows up as
// a difference.
TEST(AppTheme, OnlyFrostTeaWhiteReplacesTheGeneratedPrimary) {
    for (const auto& entry : themeDefinitions()) {
        SCOPED_TRACE(entry.id.toStdString());
        for (const bool dark : {false, true}) {
            const AppThemeData theme =
                dark ? AppTheme::darkTheme(entry.id) : AppTheme::lightTheme(entry.id);
            varnette::color::ColorScheme generated =
                varnette::color::fromSeed(entry.seedColor.rgba(), dark);
            EXPECT_EQ(theme.colorScheme.dark, dark);
            // The default variant has a fixed primary. The test first shows that the seed would
            // give another colour, then copies the fixed one into the generated scheme so that the
            // comparison below can cover all roles at once. An entry other than the default that
            // replaced its primary would fail there.
            if (entry.id == kDefaultThemeVariantId) {
                EXPECT_EQ(theme.colorScheme.primary.rgba(), 0xFF00B364u);
                EXPECT_NE(generated.primary.rgba(), 0xFF00B364u);
                generated.primary = theme.colorScheme.primary;
            }
            // Every other role is the generated one.
            EXPECT_EQ(theme.colorScheme, generated);
        }
    }
}

TEST(AppTheme, UsesTheEntrysSurfacesAndTheFixedShapes) {
    const ThemeDefinition& sky = themeDefinitionOf("skyBlue");
    // The expected page and surface colours come straight from the catalogue entry, not from the
    // generated scheme.
    const struct {
        AppThemeData theme;
        QColor background;
        QColor surface;
    } cases[] = {{AppTheme::lightTheme("skyBlue"), sky.lightBackground, sky.lightSurface},
                 {AppTheme::darkTheme("skyBlue"), sky.darkBackground, sky.darkSurface}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme.isDark() ? "dark" : "light");
        EXPECT_EQ(c.theme.pageBackground, c.background);
        EXPECT_EQ(c.theme.card.color, c.surface);
        EXPECT_EQ(c.theme.card.elevation, 0);
        EXPECT_EQ(c.theme.card.radius, 24);
        EXPECT_EQ(c.theme.bottomSheet.backgroundColor, c.surface);
        // An alpha of 0 means fully transparent, so no tint is laid over the sheet's own colour.
        EXPECT_EQ(c.theme.bottomSheet.surfaceTintColor.alpha(), 0);
        EXPECT_EQ(c.theme.bottomSheet.topRadius, 28);
        EXPECT_EQ(c.theme.bottomSheet.bottomRadius, 0);
        EXPECT_EQ(c.theme.appBar.backgroundColor.alpha(), 0);
        EXPECT_EQ(c.theme.appBar.foregroundColor, c.theme.colorScheme.onSurface);
        EXPECT_EQ(c.theme.appBar.elevation, 0);
        EXPECT_EQ(c.theme.appBar.scrolledUnderElevation, 0);
        EXPECT_EQ(c.theme.appBar.surfaceTintColor.alpha(), 0);
    }
    // An unknown id builds the first entry's theme.
    EXPECT_EQ(AppTheme::lightTheme("gone"), AppTheme::lightTheme("classicGreen"));
}

TEST(AppTheme, TextThemeIsThe2021ScaleInTheChineseFamily) {
    // The theme needs a name of its own: t and the style references in the table point into it and
    // are read until the end of the test.
    const AppThemeData theme = AppTheme::darkTheme("classicGreen");
    const AppTextTheme& t = theme.textTheme;
    // Line heights are absolute, not factors of the size: bodyMedium is 14 high on a line of 20. A
    // letter spacing of 0 is expected where the scale adds none.
    const struct {
        const char* name;
        const AppTextStyle& style;
        double size;
        int weight;
        double lineHeight;
        double letterSpacing;
    } scale[] = {
        {"displayLarge", t.displayLarge, 57, 400, 64, -0.25},
        {"displayMedium", t.displayMedium, 45, 400, 52, 0},
        {"displaySmall", t.displaySmall, 36, 400, 44, 0},
        {"headlineLarge", t.headlineLarge, 32, 400, 40, 0},
        {"headlineMedium", t.headlineMedium, 28, 400, 36, 0},
        {"headlineSmall", t.headlineSmall, 24, 400, 32, 0},
        {"titleLarge", t.titleLarge, 22, 400, 28, 0},
        {"titleMedium", t.titleMedium, 16, 500, 24, 0.15},
        {"titleSmall", t.titleSmall, 14, 500, 20, 0.1},
        {"bodyLarge", t.bodyLarge, 16, 400, 24, 0.5},
        {"bodyMedium", t.bodyMedium, 14, 400, 20, 0.25},
        {"bodySmall", t.bodySmall, 12, 400, 16, 0.4},
        {"labelLarge", t.labelLarge, 14, 500, 20, 0.1},
        {"labelMedium", t.labelMedium, 12, 500, 16, 0.5},
        {"labelSmall", t.labelSmall, 11, 500, 16, 0.5},
    };
    // The order counts, both here and in the substitution list below, because QStringList compares
    // element by element and earlier families are tried first.
    const QStringList fallback{"system-font", "sans-serif", ".AppleSystemUIFont", "PingFang SC",
                               "miui",        "mipro",      "Microsoft YaHei"};
    for (const auto& row : scale) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.style.fontSize, row.size);
        EXPECT_EQ(row.style.fontWeight, row.weight);
        EXPECT_EQ(row.style.lineHeight, row.lineHeight);
        EXPECT_DOUBLE_EQ(row.style.letterSpacing, row.letterSpacing);
        EXPECT_EQ(row.style.fontFamily, "VarnetteDesktopChinese");
        EXPECT_EQ(row.style.fontFamilyFallback, fallback);
        EXPECT_EQ(row.style.color, theme.colorScheme.onSurface); // light text on dark
        // The style's size must arrive in the QFont as pixels; a size set in points would make
        // pixelSize() return -1.
        EXPECT_EQ(row.style.font().pixelSize(), row.size);
    }
    // Qt keeps substitutions in lower case.
    QStringList families = QStringList{"Noto Sans CJK SC"} + fallback;
    for (QString& family : families) {
        family = family.toLower();
    }
    // The theme's family name is resolved through Qt's substitution table: Noto Sans CJK SC first,
    // then the seven fallbacks, eight entries in all.
    EXPECT_EQ(QFont::substitutes("VarnetteDesktopChinese"), families);
    // QFontInfo reports the font that was really matched, so this line needs Noto Sans CJK SC to
    // be available where the test runs.
    EXPECT_EQ(QFontInfo(t.bodyMedium.font()).family(), "Noto Sans CJK SC");
}

TEST(NeutralColor, IsBlackOrWhiteAtTheBrightnesssOpacity) {
    const QColor light = neutralColorForBrightness(Brightness::light);
    const QColor dark = neutralColorForBrightness(Brightness::dark);
    // rgb() leaves the alpha out, so colour and opacity are checked apart. The tolerance leaves
    // room for an alpha rounded to 8 bits: 0.86 becomes 219/255, about 0.8588, and 0.88 becomes
    // 224/255, about 0.8784.
    EXPECT_EQ(light.rgb(), QColor(Qt::black).rgb());
    EXPECT_NEAR(light.alphaF(), 0.86, 0.005);
    EXPECT_EQ(dark.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(dark.alphaF(), 0.88, 0.005);

    const AppThemeData darkTheme = AppTheme::darkTheme("skyBlue");
    EXPECT_EQ(neutralColorOf(darkTheme), dark);
    EXPECT_EQ(neutralColorOf(AppTheme::lightTheme("skyBlue")), light);
    // The form QML calls on the theme value.
    QColor fromMeta;
    // The lookup goes by the normalized signature and gives -1 when the method is not invokable.
    // The assertion then stops the test before the index is used.
    const int index = AppThemeData::staticMetaObject.indexOfMethod("neutralColor()");
    ASSERT_GE(index, 0);
    // AppThemeData is a gadget, a value without QObject, so the call takes its address.
    // invokeOnGadget wants a non-const pointer, hence the cast. It returns false if the call
    // cannot be made, for instance when the return type does not match.
    ASSERT_TRUE(AppThemeData::staticMetaObject.method(index).invokeOnGadget(
        const_cast<AppThemeData*>(&darkTheme), Q_RETURN_ARG(QColor, fromMeta)));
    EXPECT_EQ(fromMeta, dark);
}
