#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace varnette::router {

// Path or query parameters by name, decoded.
using Parameters = QMap<QString, QString>;

// A location "path?query" taken apart. The segments keep their encoded form, so a page's own
// location can be written back unchanged; they are decoded where they are compared or read.
struct Location {
    // The path's non-empty segments: "", "/" and "//" have none, "/home/" has one.
    QStringList segments;
    // Everything after the first '?', still encoded.
    QString query;
    // The query's keys and values, decoded ('+' is a space); a repeated key keeps its last value.
    Parameters queryParameters;

    // "/" followed by the segments.
    QString path() const;
    // path(), then "?" and the query when there is one.
    QString text() const;
};

Location parseLocation(const QString& text);

// Percent-decodes one path segment ('+' stays a plus).
QString decodePathSegment(const QString& segment);

} // namespace varnette::router
