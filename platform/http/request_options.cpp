/*
 * Settles what one request will really use and builds its address. `resolve` takes each option
 * from the request when it is set there and from the base options otherwise, while `url` and
 * `toString` work on the result. The address is put together anew on each call to `url`, so a
 * later change to `baseUrl`, `path` or `query` takes effect.
 */
#include "platform/http/request_options.h"

#include <QRegularExpression>

namespace varnette::http {

namespace {

// Only http and https count as absolute. A path with another scheme is treated as relative and is
// joined to the base address.
bool isAbsoluteAddress(const QString& path) {
    static const QRegularExpression scheme(QStringLiteral("^https?://"),
                                           QRegularExpression::CaseInsensitiveOption);
    return scheme.match(path).hasMatch();
}

// Joined as text, not resolved as a reference: a base address with a path of its own
// (a WebDAV root) keeps it in front of a path that starts with "/".
QString joinAddress(const QString& base, const QString& path) {
    if (base.isEmpty() || isAbsoluteAddress(path)) {
        return path;
    }
    if (path.isEmpty()) {
        return base;
    }
    // Exactly one slash ends up between the two parts: a base ending in "/dav/" with the path "/x"
    // and a base ending in "/dav" with the path "x" both end in "/dav/x". An empty path has
    // returned above, so the base gets no slash added.
    const bool baseSlash = base.endsWith(QLatin1Char('/'));
    const bool pathSlash = path.startsWith(QLatin1Char('/'));
    if (baseSlash && pathSlash) {
        return base + path.mid(1);
    }
    if (!baseSlash && !pathSlash) {
        return base + QLatin1Char('/') + path;
    }
    return base + path;
}

} // namespace

RequestOptions RequestOptions::resolve(const BaseOptions& base, const HttpRequest& request) {
    RequestOptions options;
    options.method = request.method;
    options.baseUrl = base.baseUrl;
    options.path = request.path;
    options.query = request.query;
    options.body = request.body;
    options.headers = base.headers.mergedWith(request.headers);
    // A Content-Type set on the request wins. Next comes the type the body implies, which also
    // replaces one from the base headers: a base of "text/plain" gives way to an implied
    // "application/json". Plain bytes imply none, so they keep the base type and get
    // "application/octet-stream" only when there is none. For other bodies without an implied
    // type, the merged headers stay as they are.
    if (!request.headers.contains(u"Content-Type")) {
        const auto implied = request.body.contentType();
        if (!implied.isEmpty()) {
            options.headers.set(QStringLiteral("Content-Type"), implied);
        } else if (request.body.kind() == HttpBody::Kind::bytes &&
                   !options.headers.contains(u"Content-Type")) {
            options.headers.set(QStringLiteral("Content-Type"),
                                QStringLiteral("application/octet-stream"));
        }
    }
    // `value_or` looks at whether an option is set, not at its value. A request's connect time-out
    // of 0 therefore lifts a base limit of 5000 ms, and a `followRedirects` of false overrides a
    // base of true.
    options.responseType = request.responseType.value_or(base.responseType);
    options.timeouts = {request.connectTimeout.value_or(base.timeouts.connect),
                        request.sendTimeout.value_or(base.timeouts.send),
                        request.receiveTimeout.value_or(base.timeouts.receive),
                        request.totalTimeout.value_or(base.timeouts.total)};
    options.acceptAnyStatus = request.acceptAnyStatus.value_or(base.acceptAnyStatus);
    options.followRedirects = request.followRedirects.value_or(base.followRedirects);
    options.maxRedirects = request.maxRedirects.value_or(base.maxRedirects);
    options.dropHeadersOnCrossHostRedirect =
        request.dropHeadersOnCrossHostRedirect.value_or(base.dropHeadersOnCrossHostRedirect);
    options.maxBodyBytes = request.maxBodyBytes.value_or(base.maxBodyBytes);
    // This comes from the base options alone, as a request has no such field; the cancellation
    // source, in turn, comes only from the request.
    options.loopbackOnly = base.loopbackOnly;
    options.cancellation = request.cancellation;
    return options;
}

QUrl RequestOptions::url() const {
    const auto address = appendQuery(joinAddress(baseUrl, path), query);
    // Tolerant parsing encodes what must be (spaces, non-ASCII) and leaves existing
    // percent-encodings alone.
    return QUrl::fromEncoded(address.toUtf8(), QUrl::TolerantMode);
}

// The address is the complete one, with base and query joined, but without user name and password.
// `http::toString` needs its namespace because this member hides the free function of the same
// name.
QString RequestOptions::toString() const {
    return QStringLiteral("RequestOptions(%1 %2, %3, headers: [%4], responseType: %5, %6, "
                          "acceptAnyStatus: %7, followRedirects: %8, maxRedirects: %9)")
        .arg(QString::fromLatin1(method), url().toString(QUrl::RemoveUserInfo), body.toString(),
             headers.toString().replace(QLatin1Char('\n'), QStringLiteral("; ")),
             http::toString(responseType), timeouts.toString(),
             acceptAnyStatus ? QStringLiteral("true") : QStringLiteral("false"),
             followRedirects ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(maxRedirects);
}

} // namespace varnette::http
