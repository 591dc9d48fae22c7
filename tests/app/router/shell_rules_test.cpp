// The shells' layout decisions.
#include "app/router/shell_rules.h"

#include "app/common/icons/icon_glyphs.h"

#include <gtest/gtest.h>

namespace varnette::app {
namespace {

// Checks the shells' layout decisions as functions of plain values, with no window or router. The
// width picks the shell, with 960 itself already on the desktop side. The location decides whether
// the tab bar is dropped, which in turn lowers the mini player, and a branch number maps to a
// narrow tab or to -1.
TEST(ShellRules, TheDesktopShellStartsAt960) {
    EXPECT_FALSE(shell_rules::useDesktopShell(959));
    EXPECT_TRUE(shell_rules::useDesktopShell(960));
}

// A match ends at a path segment: /profile/favorites/liked collapses, /profile/favoritesx does
// not. A player page collapses under home, profile and search, but not under settings.
TEST(ShellRules, CoveringRoutesDropTheTabBarAndLowerTheMiniPlayer) {
    for (const char* location : {"/search", "/profile/favorites", "/profile/favorites/liked",
                                 "/home/player", "/profile/player", "/search/player"}) {
        EXPECT_TRUE(shell_rules::collapsed(QString::fromLatin1(location))) << location;
        EXPECT_EQ(shell_rules::miniPlayerBottomPadding(QString::fromLatin1(location), 0), 20)
            << location;
    }
    for (const char* location : {"/home", "/profile", "/settings", "/comments",
                                 "/profile/favoritesx", "/settings/player"}) {
        EXPECT_FALSE(shell_rules::collapsed(QString::fromLatin1(location))) << location;
    }
    // With the tab bar shown, the padding is the bar's offset plus 70: 10 + 70 = 80 and 24 + 70 =
    // 94. Collapsed, it is 20 plus the given number: 20 + 24 = 44.
    EXPECT_EQ(shell_rules::miniPlayerBottomPadding(QStringLiteral("/home"), 0), 80);
    EXPECT_EQ(shell_rules::miniPlayerBottomPadding(QStringLiteral("/home"), 24), 94);
    EXPECT_EQ(shell_rules::miniPlayerBottomPadding(QStringLiteral("/search"), 24), 44);
    EXPECT_EQ(shell_rules::tabBarOffset(0), 10);
    EXPECT_EQ(shell_rules::tabBarOffset(24), 24);
}

TEST(ShellRules, ABranchWithoutANarrowTabMarksNoTab) {
    EXPECT_EQ(shell_rules::selectedTab(0), 0);
    EXPECT_EQ(shell_rules::selectedTab(1), 1);
    // The desktop-only branches ("/search", "/settings", "/comments") and no router.
    for (int branch : {2, 3, 4, 5, -1}) {
        EXPECT_EQ(shell_rules::selectedTab(branch), -1) << branch;
    }
}

TEST(ShellRules, EachNarrowTabIsOutlinedUnselectedAndFilledSelected) {
    struct Tab {
        const char* label;
        int branch;
    };
    const Tab expected[] = {{"首页", 0}, {"我的", 1}};
    const QVariantList tabs = ShellRules::narrowTabs();
    // The loop below indexes expected by tab, so that array has to grow together with
    // kNarrowTabCount.
    ASSERT_EQ(tabs.size(), shell_rules::kNarrowTabCount);
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        const auto tab = tabs.at(i).value<NarrowTab>();
        EXPECT_EQ(tab.label, QString::fromUtf8(expected[i].label));
        EXPECT_EQ(tab.branch, expected[i].branch);
        EXPECT_NE(tab.icon, tab.selectedIcon) << expected[i].label;
        for (const QVariant& icon : {tab.icon, tab.selectedIcon}) {
            // An icon held as an int is a glyph number and must have a path. For an icon of
            // another type, the test asks no more than that its two states differ.
            if (icon.metaType() == QMetaType::fromType<int>()) {
                EXPECT_FALSE(iconGlyphPath(icon.toInt()).isEmpty()) << expected[i].label;
            }
        }
    }
}

} // namespace
} // namespace varnette::app
