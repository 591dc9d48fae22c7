#pragma once

#include "platform/router/route.h"

#include <QString>
#include <vector>

namespace varnette::app {

// The ids of the application's routes; the main window's route view maps each to its page.
namespace route_ids {
inline const QString auth = QStringLiteral("auth");
inline const QString desktopPlayer = QStringLiteral("desktopPlayer");
inline const QString home = QStringLiteral("home");
inline const QString homePlayer = QStringLiteral("homePlayer");
inline const QString profile = QStringLiteral("profile");
inline const QString favoriteCollection = QStringLiteral("favoriteCollection");
inline const QString profilePlayer = QStringLiteral("profilePlayer");
inline const QString search = QStringLiteral("search");
inline const QString searchPlayer = QStringLiteral("searchPlayer");
inline const QString settings = QStringLiteral("settings");
inline const QString themeSettings = QStringLiteral("themeSettings");
inline const QString cacheSettings = QStringLiteral("cacheSettings");
inline const QString playerSettings = QStringLiteral("playerSettings");
inline const QString appTransfer = QStringLiteral("appTransfer");
inline const QString hotkeySettings = QStringLiteral("hotkeySettings");
inline const QString aboutSettings = QStringLiteral("aboutSettings");
inline const QString comments = QStringLiteral("comments");
} // namespace route_ids

// One tab of the shell: its path, the route id of its root page and the tab's child routes.
struct TabDescriptor {
    QString path;
    QString routeId;
    std::vector<router::Route> routes;

    // The tab's root route with its children: the one route of the tab's branch.
    router::Route route() const;
};

// "/home", "/profile", "/search", in this order.
const std::vector<TabDescriptor>& mobileTabs();
// The mobile tabs, then "/settings" and "/comments": branches 0 to 4.
const std::vector<TabDescriptor>& desktopTabs();
// "/auth" and "/player" on the root navigator, then the tab shell with one branch per desktop
// tab. Both window layouts use this one table.
const router::RouteTable& desktopRoutes();

} // namespace varnette::app
