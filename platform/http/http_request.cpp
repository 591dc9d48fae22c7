/*
 * Makes changed copies of a request and describes one as text. Each `with` method copies the whole
 * request and changes a single part, so one request can serve as the pattern for several others.
 * In the text an option without a value reads "base", which tells it apart from one that the
 * request sets itself.
 */
#include "platform/http/http_request.h"

#include <QStringList>

namespace varnette::http {

namespace {

// `format` runs only when there is a value, so the formatters passed in need not handle an empty
// option.
template <typename T, typename Format>
QString optionalText(const std::optional<T>& value, Format format) {
    return value ? format(*value) : QStringLiteral("base");
}

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString millisecondsText(std::chrono::milliseconds value) {
    return QStringLiteral("%1 ms").arg(value.count());
}

} // namespace

HttpRequest HttpRequest::withHeader(QString name, QString value) const {
    HttpRequest copy = *this;
    copy.headers.set(std::move(name), std::move(value));
    return copy;
}

// Replaces the whole parameter list instead of adding to it. A query written into `path` stays,
// since `path` is not touched.
HttpRequest HttpRequest::withQuery(QueryParameters parameters) const {
    HttpRequest copy = *this;
    copy.query = std::move(parameters);
    return copy;
}

HttpRequest HttpRequest::withBody(HttpBody newBody) const {
    HttpRequest copy = *this;
    copy.body = std::move(newBody);
    return copy;
}

QString HttpRequest::toString() const {
    QStringList queryText;
    for (const auto& parameter : query) {
        queryText.append(parameter.name + QLatin1Char('=') + parameter.value);
    }
    // Strings passed together to one `arg` call are put in at once, so a "%2" inside a path is not
    // taken for a marker. Header text has one entry per line, and its line breaks become "; " to
    // keep the result on one line.
    return QStringLiteral("HttpRequest(%1 %2, query: [%3], %4, headers: [%5], responseType: %6, "
                          "connectTimeout: %7, sendTimeout: %8, receiveTimeout: %9, ")
               .arg(QString::fromLatin1(method), path, queryText.join(QStringLiteral(", ")),
                    body.toString(),
                    headers.toString().replace(QLatin1Char('\n'), QStringLiteral("; ")),
                    optionalText(responseType,
                                 [](ResponseType type) { return http::toString(type); }),
                    optionalText(connectTimeout, millisecondsText),
                    optionalText(sendTimeout, millisecondsText),
                    optionalText(receiveTimeout, millisecondsText)) +
           QStringLiteral("acceptAnyStatus: %1, followRedirects: %2, maxRedirects: %3, "
                          "dropHeadersOnCrossHostRedirect: %4, cancellable: %5)")
               .arg(optionalText(acceptAnyStatus, boolText),
                    optionalText(followRedirects, boolText),
                    optionalText(maxRedirects, [](int count) { return QString::number(count); }),
                    optionalText(dropHeadersOnCrossHostRedirect,
                                 [](const QStringList& names) {
                                     // A list that is set but empty reads "[]", not "base": such a
                                     // request drops no headers on a change of host, whatever the
                                     // base options name.
                                     return QLatin1Char('[') + names.join(QStringLiteral(", ")) +
                                            QLatin1Char(']');
                                 }),
                    boolText(!cancellation.isNull()));
}

} // namespace varnette::http
