/*
 * Builds the application's route tables once, each on first use. desktopRoutes draws on
 * desktopTabs, which starts from a copy of mobileTabs, so a change to a mobile tab reaches the
 * desktop as well. A tab is described by its path, route id and child routes, and becomes one
 * shell branch.
 */
#include "app/router/app_routes.h"

#include <chrono>

using namespace std::chrono_literals;

namespace varnette::app {

namespace {

using router::PageTransition;
using router::Route;

// Every tab has a compact player page of its own under "player"; the desktop player page is
// the root navigator's "/player".
Route tabPlayerRoute(const QString& id) {
    return Route(id, QStringLiteral("player"));
}

std::vector<TabDescriptor> buildMobileTabs() {
    return {
        {QStringLiteral("/home"), route_ids::home, {tabPlayerRoute(route_ids::homePlayer)}},
        {QStringLiteral("/profile"),
         route_ids::profile,
         {Route(route_ids::favoriteCollection, QStringLiteral("favorites/:collectionId")),
          tabPlayerRoute(route_ids::profilePlayer)}},
        {QStringLiteral("/search"), route_ids::search, {tabPlayerRoute(route_ids::searchPlayer)}},
    };
}

std::vector<TabDescriptor> buildDesktopTabs() {
    // This is a copy, so the two tabs added below do not show up in mobileTabs.
    std::vector<TabDescriptor> tabs = mobileTabs();
    tabs.push_back({QStringLiteral("/settings"),
                    route_ids::settings,
                    {
                        Route(route_ids::themeSettings, QStringLiteral("theme")),
                        Route(route_ids::cacheSettings, QStringLiteral("cache")),
                        Route(route_ids::playerSettings, QStringLiteral("player")),
                        Route(route_ids::appTransfer, QStringLiteral("app-transfer")),
                        Route(route_ids::hotkeySettings, QStringLiteral("hotkeys")),
                        Route(route_ids::aboutSettings, QStringLiteral("about")),
                    }});
    tabs.push_back({QStringLiteral("/comments"), route_ids::comments, {}});
    return tabs;
}

router::RouteTable buildDesktopRoutes() {
    router::RouteTable table;
    // These two are listed outside the shell's branches, so neither belongs to a tab.
    table.routes = {
        Route(route_ids::auth, QStringLiteral("/auth")),
        // Slides up over the whole shell; it goes down a little faster than it came.
        Route(route_ids::desktopPlayer, QStringLiteral("/player"))
            .withTransition(PageTransition::slideFromBelow(450ms, 400ms)),
    };
    // Branches take the order of the tabs, and goBranch counts by it: home is 0, profile 1, search
    // 2, settings 3 and comments 4. Moving a tab changes the index its callers must pass.
    for (const TabDescriptor& tab : desktopTabs()) {
        table.shellBranches.emplace_back(std::vector<Route>{tab.route()});
    }
    return table;
}

} // namespace

Route TabDescriptor::route() const {
    // Route takes the id first, whereas the descriptors above are written with the path first.
    return Route(routeId, path, routes);
}

const std::vector<TabDescriptor>& mobileTabs() {
    // A function's static is built at its first call, so buildDesktopTabs can rely on this list
    // whatever the order of the calls.
    static const std::vector<TabDescriptor> tabs = buildMobileTabs();
    return tabs;
}

const std::vector<TabDescriptor>& desktopTabs() {
    static const std::vector<TabDescriptor> tabs = buildDesktopTabs();
    return tabs;
}

const router::RouteTable& desktopRoutes() {
    static const router::RouteTable table = buildDesktopRoutes();
    return table;
}

} // namespace varnette::app
