#pragma once

#include "platform/router/page_transition.h"

#include <QString>
#include <utility>
#include <vector>

namespace varnette::router {

// The navigator a page sits on: the root one, or a branch of the tab shell by its index.
inline constexpr int kRootNavigator = -1;

// One page of the route tree. A path is absolute ("/profile") at the top of a list and
// relative ("favorites/:collectionId") under a parent; a ":name" segment is a path parameter
// that matches one non-empty segment. Every route is a page of its own; a location matches a
// route and all its ancestors, which make up the stack that go() builds.
struct Route {
    Route(QString routeId, QString routePath, std::vector<Route> childRoutes = {})
        : id(std::move(routeId))
        , path(std::move(routePath))
        , children(std::move(childRoutes)) {}

    // Under a shell branch: show this page (and its children) on the root navigator, above the
    // shell. Top-level routes are on the root navigator anyway.
    Route placedOnRootNavigator() const {
        Route copy = *this;
        copy.onRootNavigator = true;
        return copy;
    }
    Route withTransition(PageTransition pageTransition) const {
        Route copy = *this;
        copy.transition = pageTransition;
        return copy;
    }

    // Unique in the table; the renderer picks the page's component by it.
    QString id;
    QString path;
    std::vector<Route> children;
    bool onRootNavigator = false;
    PageTransition transition = PageTransition::standard();
};

// One tab of the shell, with a navigator stack of its own.
struct ShellBranch {
    explicit ShellBranch(std::vector<Route> branchRoutes, QString initial = {})
        : routes(std::move(branchRoutes))
        , initialLocation(std::move(initial)) {}

    std::vector<Route> routes;
    // Where the branch starts and where goBranch(index, true) returns it to; empty means the
    // path of its first route.
    QString initialLocation;
};

struct RouteTable {
    // Pages on the root navigator. They are matched before the shell's branches.
    std::vector<Route> routes;
    // The indexed-stack tab shell; without branches the table has no shell.
    std::vector<ShellBranch> shellBranches;
};

} // namespace varnette::router
