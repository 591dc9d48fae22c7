/*
 * Builds the two route tables the router tests share, and reduces lists of pages to plain string
 * lists that can be compared in one step.
 */
#include "tests/platform/router/test_routes.h"

using namespace std::chrono_literals;

namespace varnette::router::testing {

RouteTable tabbedTable() {
    RouteTable table;
    // Only "player" sets a transition, which leaves the other routes to show the standard one.
    table.routes = {
        Route("auth", "/auth"),
        Route("player", "/player").withTransition(PageTransition::slideFromBelow(450ms, 400ms)),
    };
    // Tests write branch indexes as numbers, so the order here matters. The path "player" appears
    // in three branches and at the root, each time under its own id, to show that the full path
    // decides the match.
    table.shellBranches = {
        ShellBranch({Route("home", "/home",
                           {
                               Route("homePlayer", "player"),
                               Route("homeItem", "item/:itemId"),
                               Route("homeFullscreen", "fullscreen").placedOnRootNavigator(),
                           })}),
        ShellBranch({Route(
            "profile", "/profile",
            {
                Route("favorites", "favorites/:collectionId", {Route("song", "songs/:songId")}),
                Route("profilePlayer", "player"),
            })}),
        ShellBranch({Route("search", "/search")}),
        ShellBranch({Route("settings", "/settings",
                           {
                               Route("theme", "theme"),
                               Route("settingsPlayer", "player"),
                           })}),
    };
    return table;
}

RouteTable flatTable() {
    RouteTable table;
    table.routes = {Route("start", "/start"), Route("about", "/about")};
    return table;
}

// A no-route page adds an empty string, so the result has as many entries as there are pages.
QStringList routeIds(const QList<RouteMatch>& pages) {
    QStringList ids;
    for (const RouteMatch& page : pages) {
        ids.append(page.routeId);
    }
    return ids;
}

QStringList pageKeys(const QList<RouteMatch>& pages) {
    QStringList keys;
    for (const RouteMatch& page : pages) {
        keys.append(page.pageKey);
    }
    return keys;
}

} // namespace varnette::router::testing
