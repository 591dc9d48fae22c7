/*
 * Converts a matched page's parameters to variant maps that QML can read, and the page to one line
 * of text.
 */
#include "platform/router/route_match.h"

#include <QDebug>

namespace varnette::router {

namespace {

QVariantMap toVariantMap(const Parameters& parameters) {
    QVariantMap map;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        map.insert(it.key(), it.value());
    }
    return map;
}

QString describe(const Parameters& parameters) {
    QStringList pairs;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        pairs.append(it.key() + QLatin1Char('=') + it.value());
    }
    return QLatin1Char('{') + pairs.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace

QVariantMap RouteMatch::pathParameterMap() const {
    return toVariantMap(pathParameters);
}

QVariantMap RouteMatch::queryParameterMap() const {
    return toVariantMap(queryParameters);
}

QString RouteMatch::toString() const {
    QString extraText;
    // The temporary QDebug writes into extraText and is flushed when it is destroyed at the end of
    // this statement, so the text is complete below.
    QDebug(&extraText).nospace() << extra;
    // One arg() call fills all the places in a single pass, so a "%20" inside a location is not
    // taken for a place marker.
    return QStringLiteral("RouteMatch(routeId=%1, pattern=%2, path=%3, location=%4, "
                          "pathParameters=%5, queryParameters=%6, extra=%7, navigator=%8, "
                          "pageKey=%9, transition=%10, noRoute=%11)")
        .arg(routeId, pattern, path, location, describe(pathParameters), describe(queryParameters),
             extraText, QString::number(navigator), pageKey, transition.toString(),
             noRoute ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace varnette::router
