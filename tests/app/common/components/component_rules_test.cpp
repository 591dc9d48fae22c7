// The decisions of the shared components: icon button and menu colours, badge placement,
// the icon slot's kinds and the page-end spacer.
#include "app/common/components/attach_menu_colors.h"
#include "app/common/components/bottom_height_helper.h"
#include "app/common/components/component_rules.h"
#include "app/common/components/icon_button_colors.h"
#include "app/core/theme/app_theme.h"

#include "tests/support/qt_printers.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>

using namespace varnette::app;

namespace {

// The theme is built on the first call and kept for the whole run, so the returned reference stays
// valid and the tests compare against the same colours.
const varnette::color::ColorScheme& scheme() {
    static const auto light = AppTheme::lightTheme(QStringLiteral("skyBlue")).colorScheme;
    return light;
}

// Works on its own copy, so the scheme's colour is not changed. QColor's comparison includes
// alpha, which makes the opacity part of each expectation.
QColor faded(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

} // namespace

TEST(BarIconButtonColorTest, DisabledWinsThenSelectedThenHovered) {
    const QColor orange(0xff, 0x8a, 0x3d);
    // The cases overlap on purpose: a disabled button stays faded even when selected with its own
    // colour, and a selected one keeps that colour under the mouse. The selected colour is
    // optional and falls back to the scheme's primary.
    const struct {
        const char* name;
        bool enabled, selected, hovered;
        std::optional<QColor> selectedColor;
        QColor expected;
    } cases[] = {
        {"disabled", false, false, false, {}, faded(scheme().onSurface, 0.28)},
        {"disabled under the mouse", false, false, true, {}, faded(scheme().onSurface, 0.28)},
        {"disabled and selected", false, true, true, orange, faded(scheme().onSurface, 0.28)},
        {"selected", true, true, false, {}, scheme().primary},
        {"selected in its own colour", true, true, false, orange, orange},
        {"selected keeps its colour hovered", true, true, true, orange, orange},
        {"hovered", true, false, true, {}, scheme().primary},
        {"at rest", true, false, false, {}, scheme().onSurfaceVariant},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(barIconButtonColor(scheme(), c.enabled, c.selected, c.hovered, c.selectedColor),
                  c.expected)
            << c.name;
    }
    // A default QColor is invalid and stands for a role the scheme does not define; the resting
    // colour then falls back to onSurface.
    auto bare = scheme();
    bare.onSurfaceVariant = QColor();
    EXPECT_EQ(barIconButtonColor(bare, true, false, false, {}), bare.onSurface);
}

TEST(BadgedIconButtonTest, ColoursAndBadgeOffsetsByTextLength) {
    // The disabled opacity is 0.38 here, not the 0.28 of the bar button, so the two rules cannot
    // be merged.
    EXPECT_EQ(badgedIconButtonColor(scheme(), false, true), faded(scheme().onSurface, 0.38));
    EXPECT_EQ(badgedIconButtonColor(scheme(), true, true), scheme().primary);
    EXPECT_EQ(badgedIconButtonColor(scheme(), true, false), scheme().onSurface);

    // The offset goes by the number of characters: one or two give 2, three give -4, and other
    // lengths, zero included, give -9. The Chinese text has three characters but nine UTF-8 bytes,
    // so counting bytes would fail here.
    const struct {
        const char* text;
        QPointF offset;
    } cases[] = {{"7", {2, 4}}, {"12", {2, 4}},      {"abc", {-4, 4}},  {"999+", {-9, 4}},
                 {"", {-9, 4}}, {"新消息", {-4, 4}}, {"12345", {-9, 4}}};
    for (const auto& c : cases) {
        EXPECT_EQ(badgeOffset(QString::fromUtf8(c.text)), c.offset) << c.text;
    }
}

TEST(BadgedIconButtonTest, TheBadgeShowsOnlyEnabledWithAText) {
    EXPECT_TRUE(badgeShown(true, QStringLiteral("3")));
    // A null QString still counts as a text; absence is expressed by std::nullopt.
    EXPECT_TRUE(badgeShown(true, QString()));
    EXPECT_FALSE(badgeShown(false, QStringLiteral("3")));
    EXPECT_FALSE(badgeShown(true, std::nullopt));

    // QML's undefined and null are "no badge text"; an empty text is a text.
    ComponentRules rules;
    EXPECT_FALSE(rules.badgeShown(true, QVariant()));
    EXPECT_FALSE(rules.badgeShown(true, QVariant::fromValue(nullptr)));
    EXPECT_TRUE(rules.badgeShown(true, QStringLiteral("")));
}

TEST(AttachMenuColorsTest, RowsDividersAndHover) {
    EXPECT_EQ(attachMenuRowColor(scheme(), true), scheme().primary);
    EXPECT_EQ(attachMenuRowColor(scheme(), false), scheme().onSurface);
    // Checks alpha alone, since the other components of a fully clear colour do not show.
    EXPECT_EQ(attachMenuRowBackground(scheme(), false).alpha(), 0);
    EXPECT_EQ(attachMenuRowBackground(scheme(), true),
              faded(scheme().surfaceContainerHighest, 0.72));
    EXPECT_EQ(attachMenuDividerColor(scheme()), faded(scheme().outlineVariant, 0.45));

    // With its first choice missing, the hover background uses surface and keeps the same 0.72
    // opacity.
    auto bare = scheme();
    bare.surfaceContainerHighest = QColor();
    EXPECT_EQ(attachMenuRowBackground(bare, true), faded(bare.surface, 0.72));
}

TEST(IconKindTest, NamesGlyphsAndComponentsAreIconsAnythingElseIsNot) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nItem {}", QUrl());

    EXPECT_EQ(iconKindOf(QStringLiteral("play_arrow")), IconKind::name);
    EXPECT_EQ(iconKindOf(57345), IconKind::glyph);
    // Numbers from QML can arrive as doubles, so a whole one is accepted as a glyph, while 1.5
    // below is not.
    EXPECT_EQ(iconKindOf(57346.0), IconKind::glyph);
    EXPECT_EQ(iconKindOf(QVariant::fromValue<QObject*>(&component)), IconKind::component);
    // A menu row without an icon leaves its slot empty rather than raising an argument error.
    EXPECT_EQ(iconKindOf(QVariant()), IconKind::none);
    EXPECT_EQ(iconKindOf(QVariant::fromValue(nullptr)), IconKind::none);
    // These differ from an empty slot: a value was given but cannot be used. The engine is a
    // QObject but no component, and true must not pass as the number 1, although QVariant could
    // convert it.
    const QVariant invalid[] = {QString(), 0, -3, 1.5, QVariant::fromValue<QObject*>(&engine),
                                true};
    for (const auto& value : invalid) {
        EXPECT_EQ(iconKindOf(value), IconKind::invalid) << value.toString().toStdString();
    }
}

TEST(BottomHeightHelperTest, HeightsAroundTheMiniPlayer) {
    namespace helper = BottomHeightHelper;
    EXPECT_EQ(helper::miniPlayerBottomPaddingWithBottomBar(0), 80);
    EXPECT_EQ(helper::miniPlayerBottomPaddingWithBottomBar(24), 94);
    // The optional second argument changes the result: the same 24 gives 94 without it and 80 with
    // 10.
    EXPECT_EQ(helper::miniPlayerBottomPaddingWithBottomBar(24, 10.0), 80);
    EXPECT_EQ(helper::tabPageBottomSpacing(0), 152);
    EXPECT_EQ(helper::overlayPageBottomSpacing(0), 92);
    // The overlay page adds the inset in full: 92 + 24 = 116.
    EXPECT_EQ(helper::overlayPageBottomSpacing(24), 116);
}

TEST(BottomHeightHelperTest, TheSpacerIsEmptyInTheDesktopLayoutWhateverItsType) {
    // The desktop layout starts at a width of exactly 960. One pixel less brings back the heights
    // of the test above, 152 for a tab page and 92 for an overlay.
    const struct {
        BottomPageSpacerType type;
        double width;
        double height;
    } cases[] = {{BottomPageSpacerType::tab, 960, 0},
                 {BottomPageSpacerType::overlay, 1050, 0},
                 {BottomPageSpacerType::tab, 959, 152},
                 {BottomPageSpacerType::overlay, 959, 92}};
    for (const auto& c : cases) {
        EXPECT_EQ(bottomPageSpacerHeight(c.type, c.width, 0), c.height) << c.width;
    }
    EXPECT_EQ(bottomPageSpacerTypeFromText(QStringLiteral("overlay")),
              BottomPageSpacerType::overlay);
    EXPECT_EQ(bottomPageSpacerTypeFromText(QStringLiteral("tab")), BottomPageSpacerType::tab);
}
