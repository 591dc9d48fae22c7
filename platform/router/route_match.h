#pragma once

#include "platform/router/location.h"
#include "platform/router/page_transition.h"
#include "platform/router/route.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace varnette::router {

// One page of a navigator stack: the route a location matched and what the page gets from it.
// A location that matches nothing gives a page with noRoute set, which the renderer shows as
// its error screen.
class RouteMatch {
    Q_GADGET
    Q_PROPERTY(QString routeId MEMBER routeId)
    Q_PROPERTY(QString pattern MEMBER pattern)
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QString location MEMBER location)
    Q_PROPERTY(QVariantMap pathParameters READ pathParameterMap)
    Q_PROPERTY(QVariantMap queryParameters READ queryParameterMap)
    Q_PROPERTY(QVariant extra MEMBER extra)
    Q_PROPERTY(int navigator MEMBER navigator)
    Q_PROPERTY(QString pageKey MEMBER pageKey)
    Q_PROPERTY(varnette::router::PageTransition transition MEMBER transition)
    Q_PROPERTY(bool noRoute MEMBER noRoute)
public:
    // Empty when no route matched.
    QString routeId;
    // The route's full path pattern, e.g. "/profile/favorites/:collectionId".
    QString pattern;
    // The matched path, without the query, e.g. "/profile/favorites/liked".
    QString path;
    // The path with the query, as the page was asked for.
    QString location;
    Parameters pathParameters;
    Parameters queryParameters;
    // The object passed along with push() or go(); only the matched page gets it.
    QVariant extra;
    int navigator = kRootNavigator;
    // Unique per page for the router's lifetime; the renderer keeps one item per key.
    QString pageKey;
    PageTransition transition;
    bool noRoute = false;

    QVariantMap pathParameterMap() const;
    QVariantMap queryParameterMap() const;

    QString toString() const;
    friend bool operator==(const RouteMatch&, const RouteMatch&) = default;
};

} // namespace varnette::router
