/*
 * Finds the chain of routes that leads to a location by walking the table depth first. The walk
 * adds a page for a route it enters and takes it off again when that route leads nowhere, so the
 * chain ends up holding just the path that matched. The constructor checks the table with the same
 * walk, so the structural checks have to come before the matching of initial locations.
 */
#include "platform/router/route_matcher.h"

#include "platform/router/route_table_error.h"

#include <QSet>

namespace varnette::router {

namespace {

QStringList patternSegments(const QString& path) {
    // Empty parts are dropped, so "/" has no segments and "/a/" has one.
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString joinedPath(const QStringList& segments) {
    return QLatin1Char('/') + segments.join(QLatin1Char('/'));
}

bool isParameter(const QString& segment) {
    return segment.startsWith(QLatin1Char(':'));
}

// What one route of the walk has matched so far.
struct Prefix {
    int consumed = 0;
    QStringList pattern;
    Parameters parameters;
};

// The prefix is a copy, so a failed child leaves nothing behind for its next sibling; the chain is
// shared and is undone by hand. For "/profile" with the child "favorites/:collectionId", the
// location "/profile/favorites/liked" takes consumed from 0 to 1 and then to 3, its segment count,
// leaving two pages.
bool matchRoute(const Route& route, int navigator, Prefix prefix, const QStringList& segments,
                QList<RouteMatch>& chain) {
    const QStringList own = patternSegments(route.path);
    if (prefix.consumed + own.size() > segments.size()) {
        return false;
    }
    for (qsizetype i = 0; i < own.size(); ++i) {
        const QString value = decodePathSegment(segments[prefix.consumed + i]);
        if (isParameter(own[i])) {
            prefix.parameters.insert(own[i].mid(1), value);
        } else if (own[i] != value) {
            return false;
        }
    }
    prefix.consumed += static_cast<int>(own.size());
    prefix.pattern += own;

    RouteMatch page;
    page.routeId = route.id;
    page.pattern = joinedPath(prefix.pattern);
    page.path = joinedPath(segments.first(prefix.consumed));
    page.location = page.path;
    page.pathParameters = prefix.parameters;
    // Children are matched with this page's navigator, so what lies below a page placed on the
    // root navigator stays there too.
    page.navigator = route.onRootNavigator ? kRootNavigator : navigator;
    page.transition = route.transition;
    chain.append(page);

    if (prefix.consumed == segments.size()) {
        return true;
    }
    for (const Route& child : route.children) {
        if (matchRoute(child, page.navigator, prefix, segments, chain)) {
            return true;
        }
    }
    // Neither this route nor a child used up the location; the caller must find the chain as it
    // was.
    chain.removeLast();
    return false;
}

bool matchAny(const std::vector<Route>& routes, int navigator, const QStringList& segments,
              QList<RouteMatch>& chain) {
    for (const Route& route : routes) {
        if (matchRoute(route, navigator, Prefix{}, segments, chain)) {
            return true;
        }
    }
    return false;
}

void validateRoutes(const std::vector<Route>& routes, bool topLevel, QSet<QString>& ids) {
    for (const Route& route : routes) {
        if (route.id.isEmpty()) {
            throw InvalidRouteTable(QStringLiteral("the route \"%1\" has no id").arg(route.path));
        }
        if (ids.contains(route.id)) {
            throw InvalidRouteTable(
                QStringLiteral("the route id \"%1\" is used twice").arg(route.id));
        }
        ids.insert(route.id);
        const bool absolute = route.path.startsWith(QLatin1Char('/'));
        // An empty path is refused at both levels, so a child has at least one segment and each
        // step down consumes part of the location.
        if (topLevel != absolute || (!topLevel && route.path.isEmpty())) {
            throw InvalidRouteTable(
                QStringLiteral("the route \"%1\" needs %2 path, not \"%3\"")
                    .arg(route.id,
                         topLevel ? QStringLiteral("an absolute") : QStringLiteral("a relative"),
                         route.path));
        }
        for (const QString& segment : patternSegments(route.path)) {
            if (segment == QLatin1String(":")) {
                throw InvalidRouteTable(
                    QStringLiteral("the route \"%1\" has a parameter without a name")
                        .arg(route.id));
            }
        }
        validateRoutes(route.children, false, ids);
    }
}

} // namespace

RouteMatcher::RouteMatcher(RouteTable table)
    : m_table(std::move(table)) {
    validate();
}

QList<RouteMatch> RouteMatcher::match(const QString& location) const {
    const Location parsed = parseLocation(location);
    QList<RouteMatch> chain;
    bool found = matchAny(m_table.routes, kRootNavigator, parsed.segments, chain);
    for (int branch = 0; !found && branch < branchCount(); ++branch) {
        found = matchAny(m_table.shellBranches[branch].routes, branch, parsed.segments, chain);
    }
    // Failed walks undo their pages, so the chain is empty here and the missing page becomes its
    // only one.
    if (!found) {
        RouteMatch missing;
        missing.path = parsed.path();
        missing.noRoute = true;
        chain.append(missing);
    }
    RouteMatch& page = chain.last();
    page.location = parsed.text();
    page.queryParameters = parsed.queryParameters;
    return chain;
}

QString RouteMatcher::branchInitialLocation(int index) const {
    const ShellBranch& branch = m_table.shellBranches.at(index);
    return branch.initialLocation.isEmpty() ? branch.routes.front().path : branch.initialLocation;
}

void RouteMatcher::validate() const {
    // One set serves the whole table, so an id can't repeat between the root routes and a branch
    // either.
    QSet<QString> ids;
    validateRoutes(m_table.routes, true, ids);
    for (const ShellBranch& branch : m_table.shellBranches) {
        validateRoutes(branch.routes, true, ids);
    }
    for (int index = 0; index < branchCount(); ++index) {
        // Comes before branchInitialLocation(), which may take the path of the first route.
        if (m_table.shellBranches[index].routes.empty()) {
            throw InvalidRouteTable(QStringLiteral("the shell branch %1 has no routes").arg(index));
        }
        const QString initial = branchInitialLocation(index);
        // Root routes and earlier branches match first, so an initial location that one of them
        // claims is refused, as is one without a route, whose page is on the root navigator.
        // Router::resetBranch() relies on this to get at least one page.
        if (match(initial).last().navigator != index) {
            throw InvalidRouteTable(
                QStringLiteral("the initial location \"%1\" of the shell branch %2 is not a page "
                               "of that branch")
                    .arg(initial)
                    .arg(index));
        }
    }
}

} // namespace varnette::router
