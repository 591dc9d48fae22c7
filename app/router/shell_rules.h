#pragma once

#include "app/router/narrow_tab.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// The decisions of the two shells, pure functions of the window and the location.
namespace shell_rules {

// The narrow shell's tabs: "首页" (branch 0) and "我的" (branch 1).
inline constexpr int kNarrowTabCount = 2;
// The mini player's height and the tab bar's.
inline constexpr double kMiniPlayerHeight = 56;
inline constexpr double kTabBarHeight = 60;

// The desktop shell from 960 logical pixels of width.
bool useDesktopShell(double windowWidth);
// Routes that cover the tab bar: the favourites collections, the search page and the compact
// player pages.
bool collapsed(const QString& location);
// How far the tab bar floats above the window's bottom edge: the bottom inset, else 10.
double tabBarOffset(double bottomInset);
// The space under the mini player: above the tab bar, or above the bottom inset when collapsed.
double miniPlayerBottomPadding(const QString& location, double bottomInset);
// The tab to mark for a branch index: none (-1) for a branch without a narrow tab (the
// desktop-only branches 2 to 4) or any index outside the tabs.
int selectedTab(int branchIndex);

} // namespace shell_rules

// The shells' rules for QML, the singleton `ShellRules`.
class ShellRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The narrow tabs as NarrowTab values: the icon outlined, the selected icon filled; an icon
    // is a ligature name or one of our own glyphs.
    Q_PROPERTY(QVariantList narrowTabs READ narrowTabs CONSTANT)

public:
    using QObject::QObject;

    static QVariantList narrowTabs();
    Q_INVOKABLE static bool useDesktopShell(double windowWidth) {
        return shell_rules::useDesktopShell(windowWidth);
    }
    Q_INVOKABLE static bool collapsed(const QString& location) {
        return shell_rules::collapsed(location);
    }
    Q_INVOKABLE static double tabBarOffset(double bottomInset) {
        return shell_rules::tabBarOffset(bottomInset);
    }
    Q_INVOKABLE static double miniPlayerBottomPadding(const QString& location, double bottomInset) {
        return shell_rules::miniPlayerBottomPadding(location, bottomInset);
    }
    Q_INVOKABLE static int selectedTab(int branchIndex) {
        return shell_rules::selectedTab(branchIndex);
    }
};

} // namespace varnette::app
