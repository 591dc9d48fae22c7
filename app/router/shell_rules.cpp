/*
 * Works out the shells' layout from width, location, inset and branch index, storing nothing. The
 * mini player's padding builds on the other rules: collapsed decides whether the tab bar counts,
 * and tabBarOffset then adds its gap.
 */
#include "app/router/shell_rules.h"

#include "app/common/icons/icon_glyphs.h"
#include "app/common/screen_util.h"

namespace varnette::app {

namespace shell_rules {

bool useDesktopShell(double windowWidth) {
    return ScreenUtil::shouldUseDesktopShell(windowWidth);
}

bool collapsed(const QString& location) {
    // The trailing slash in the prefix test keeps out a sibling such as "/profile/favoritesOld";
    // the other paths must match whole.
    return location == QStringLiteral("/profile/favorites") ||
           location.startsWith(QStringLiteral("/profile/favorites/")) ||
           location == QStringLiteral("/search") || location == QStringLiteral("/home/player") ||
           location == QStringLiteral("/profile/player") ||
           location == QStringLiteral("/search/player");
}

double tabBarOffset(double bottomInset) {
    return bottomInset > 0 ? bottomInset : 10;
}

double miniPlayerBottomPadding(const QString& location, double bottomInset) {
    if (collapsed(location)) {
        return bottomInset + 20;
    }
    // At "/home" an inset of 0 gives 60 + 10 + 10 = 80, and 34 gives 104; collapsed, 34 gives 54.
    return kTabBarHeight + tabBarOffset(bottomInset) + 10;
}

int selectedTab(int branchIndex) {
    return branchIndex >= 0 && branchIndex < kNarrowTabCount ? branchIndex : -1;
}

} // namespace shell_rules

QVariantList ShellRules::narrowTabs() {
    // The list must stay in step with kNarrowTabCount: selectedTab answers -1 for a branch at or
    // above that count, so a third tab would never be marked.
    return {QVariant::fromValue(NarrowTab{.label = QStringLiteral("首页"),
                                          .icon = kHomeOutlineGlyph,
                                          .selectedIcon = QStringLiteral("home"),
                                          .branch = 0}),
            QVariant::fromValue(NarrowTab{.label = QStringLiteral("我的"),
                                          .icon = QStringLiteral("person_outline"),
                                          .selectedIcon = QStringLiteral("person"),
                                          .branch = 1})};
}

} // namespace varnette::app
