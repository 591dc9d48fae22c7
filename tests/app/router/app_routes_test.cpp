// The application's route table, matched and navigated by the real router.
#include "app/router/app_routes.h"
#include "app/router/router_provider.h"
#include "platform/router/router.h"
#include "platform/state/provider_container.h"
#include "tests/support/qt_printers.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

using namespace std::chrono_literals;
using namespace varnette;
using namespace varnette::app;
using router::kRootNavigator;
using router::PageTransition;
using router::RouteMatch;

namespace {

QStringList routeIdsOf(const QList<RouteMatch>& pages) {
    QStringList ids;
    for (const RouteMatch& page : pages) {
        ids.append(page.routeId);
    }
    return ids;
}

QStringList pageKeysOf(const QList<RouteMatch>& pages) {
    QStringList keys;
    for (const RouteMatch& page : pages) {
        keys.append(page.pageKey);
    }
    return keys;
}

const router::RouteMatcher& matcher() {
    static const router::RouteMatcher instance(desktopRoutes());
    return instance;
}

TEST(AppRoutes, EveryPathBuildsItsPageOnItsNavigator) {
    struct PathCase {
        QString location;
        // The matched page and its ancestors, outermost first.
        QStringList chain;
        int navigator;
    };
    const std::vector<PathCase> cases = {
        {"/auth", {"auth"}, kRootNavigator},
        {"/player", {"desktopPlayer"}, kRootNavigator},
        {"/home", {"home"}, 0},
        {"/home/player", {"home", "homePlayer"}, 0},
        {"/profile", {"profile"}, 1},
        {"/profile/favorites/liked", {"profile", "favoriteCollection"}, 1},
        {"/profile/player", {"profile", "profilePlayer"}, 1},
        {"/search", {"search"}, 2},
        {"/search/player", {"search", "searchPlayer"}, 2},
        {"/settings", {"settings"}, 3},
        {"/settings/theme", {"settings", "themeSettings"}, 3},
        {"/settings/cache", {"settings", "cacheSettings"}, 3},
        // The same child text as the tabs' "player", but the player settings page.
        {"/settings/player", {"settings", "playerSettings"}, 3},
        {"/settings/app-transfer", {"settings", "appTransfer"}, 3},
        {"/settings/hotkeys", {"settings", "hotkeySettings"}, 3},
        {"/settings/about", {"settings", "aboutSettings"}, 3},
        {"/comments", {"comments"}, 4},
    };
    for (const PathCase& row : cases) {
        SCOPED_TRACE(row.location.toStdString());
        const QList<RouteMatch> pages = matcher().match(row.location);
        EXPECT_EQ(routeIdsOf(pages), row.chain);
        EXPECT_EQ(pages.last().navigator, row.navigator);
        EXPECT_EQ(pages.last().path, row.location);
    }
}

TEST(AppRoutes, TabsRunFromHomeToComments) {
    QStringList mobile;
    for (const TabDescriptor& tab : mobileTabs()) {
        mobile.append(tab.path);
    }
    QStringList desktop;
    for (const TabDescriptor& tab : desktopTabs()) {
        desktop.append(tab.path);
    }
    EXPECT_EQ(mobile, (QStringList{"/home", "/profile", "/search"}));
    EXPECT_EQ(desktop, (QStringList{"/home", "/profile", "/search", "/settings", "/comments"}));
    EXPECT_EQ(desktopRoutes().shellBranches.size(), desktopTabs().size());
}

TEST(AppRoutes, LocationsWithoutARouteGiveTheErrorPage) {
    // A collection needs its id; a tab's child is not a top-level path.
    for (const QString location : {"/nowhere", "/profile/favorites", "/theme", "/home/theme"}) {
        SCOPED_TRACE(location.toStdString());
        const QList<RouteMatch> pages = matcher().match(location);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages.first().noRoute);
    }
}

TEST(AppRoutes, PathParameterAndQueryKeyReachThePage) {
    const RouteMatch collection = matcher().match("/profile/favorites/liked").last();
    EXPECT_EQ(collection.pathParameters.value("collectionId"), "liked");

    const auto router = createAppRouter(kPlatformDefaultRoute);
    router->go("/search?from=/profile");
    const RouteMatch search = router->branchPages(2).last();
    EXPECT_EQ(search.routeId, route_ids::search);
    EXPECT_EQ(search.queryParameters.value("from"), "/profile");
    // The shells get the path without its query.
    EXPECT_EQ(router->currentLocation(), "/search");
}

TEST(AppRoutes, OnlyThePlayerPageSlidesUp) {
    const PageTransition slide = matcher().match("/player").last().transition;
    EXPECT_EQ(slide.enterDurationMs(), 450);
    EXPECT_EQ(slide.exitDurationMs(), 400);
    EXPECT_EQ(slide.enterOffset, QPointF(0.0, 1.0));
    EXPECT_FALSE(slide.fades);
    EXPECT_EQ(slide.enterEasing, QEasingCurve::OutCubic);
    EXPECT_EQ(slide.exitEasing, QEasingCurve::InCubic);
    for (const QString location : {"/auth", "/home/player", "/settings/player", "/comments"}) {
        SCOPED_TRACE(location.toStdString());
        EXPECT_EQ(matcher().match(location).last().transition, PageTransition::standard());
    }
}

TEST(AppRouter, StartsOnTheHomeTabForThePlatformsDefaultRoute) {
    for (const QString platform : {"", "/"}) {
        SCOPED_TRACE(platform.toStdString());
        const auto router = createAppRouter(platform);
        EXPECT_EQ(router->currentLocation(), "/home");
        EXPECT_EQ(router->currentBranch(), 0);
        EXPECT_TRUE(router->rootPages().isEmpty());
    }
    EXPECT_EQ(initialRouterLocation("/settings/about"), "/settings/about");

    state::ProviderContainer container;
    const state::Subscription following = container.watch(routerProvider);
    router::Router& shared = container.read(routerProvider);
    EXPECT_EQ(shared.currentLocation(), "/home");
    EXPECT_EQ(&shared, &container.read(routerProvider));
}

TEST(AppRouter, EachBranchKeepsItsStackAcrossBranchSwitches) {
    const auto router = createAppRouter(kPlatformDefaultRoute);
    router->go("/profile/favorites/liked");
    router->go("/settings/theme");
    (void)router->push("/settings/about");
    router->goBranch(1);
    EXPECT_EQ(router->currentLocation(), "/profile/favorites/liked");
    router->goBranch(3);
    EXPECT_EQ(router->currentLocation(), "/settings/about");
    EXPECT_EQ(routeIdsOf(router->branchPages(3)),
              (QStringList{"settings", "themeSettings", "aboutSettings"}));
    router->goBranch(0);
    EXPECT_EQ(router->currentLocation(), "/home");
}

TEST(AppRouter, ThePlayerPageCoversADeepStackAndPopsBackToIt) {
    const auto router = createAppRouter(kPlatformDefaultRoute);
    router->go("/settings/theme");
    (void)router->push("/settings/about");
    const QStringList keysBefore = pageKeysOf(router->branchPages(3));

    (void)router->push("/player");
    EXPECT_EQ(routeIdsOf(router->rootPages()), QStringList{"desktopPlayer"});
    EXPECT_EQ(router->currentLocation(), "/player");
    EXPECT_EQ(pageKeysOf(router->branchPages(3)), keysBefore);

    ASSERT_TRUE(router->pop());
    EXPECT_TRUE(router->rootPages().isEmpty());
    EXPECT_EQ(router->currentBranch(), 3);
    EXPECT_EQ(router->currentLocation(), "/settings/about");
    EXPECT_EQ(pageKeysOf(router->branchPages(3)), keysBefore);
}

} // namespace
