/*
 * Splits a location at its first '?' into path segments and a query, and joins the two again.
 */
#include "platform/router/location.h"

#include <QUrl>

namespace varnette::router {

namespace {

// Plus signs are replaced before percent-decoding, so an encoded plus survives: "a+b%2Bc" becomes
// "a b+c".
QString decodeQueryComponent(QString component) {
    component.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(component.toUtf8());
}

Parameters parseQuery(const QString& query) {
    Parameters parameters;
    for (const QString& pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // The pair is split before it is decoded, and only at the first '=': "a=b=c" gives "a" the
        // value "b=c", and "a" alone gets an empty value.
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? pair : pair.left(equals);
        const QString value = equals < 0 ? QString() : pair.mid(equals + 1);
        parameters.insert(decodeQueryComponent(key), decodeQueryComponent(value));
    }
    return parameters;
}

} // namespace

QString Location::path() const {
    return QLatin1Char('/') + segments.join(QLatin1Char('/'));
}

// An empty query leaves no mark behind: "/home?" comes back as "/home".
QString Location::text() const {
    return query.isEmpty() ? path() : path() + QLatin1Char('?') + query;
}

Location parseLocation(const QString& text) {
    const qsizetype mark = text.indexOf(QLatin1Char('?'));
    Location location;
    location.segments =
        text.left(mark < 0 ? text.size() : mark).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (mark >= 0) {
        location.query = text.mid(mark + 1);
        location.queryParameters = parseQuery(location.query);
    }
    return location;
}

QString decodePathSegment(const QString& segment) {
    return QUrl::fromPercentEncoding(segment.toUtf8());
}

} // namespace varnette::router
