#pragma once

#include "platform/router/route.h"
#include "platform/router/route_match.h"

#include <QList>
#include <QString>

namespace varnette::router {

// Matches locations against a route table. Root routes are tried before the shell's branches,
// and routes in their order, depth first; the first route whose whole pattern matches wins.
class RouteMatcher {
public:
    // Throws InvalidRouteTable.
    explicit RouteMatcher(RouteTable table);

    // The matched route and its ancestors, outermost first, each with its own path and the
    // path parameters up to it; the last one also gets the query. Never empty: a location
    // without a route gives one noRoute page on the root navigator. Page keys and the extra
    // object are the router's to fill in.
    QList<RouteMatch> match(const QString& location) const;

    int branchCount() const { return static_cast<int>(m_table.shellBranches.size()); }
    QString branchInitialLocation(int index) const;

private:
    void validate() const;

    RouteTable m_table;
};

} // namespace varnette::router
