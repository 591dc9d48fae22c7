/*
 * Builds an HTTP interceptor that writes requests, responses and failures line by line to a
 * caller's print function. The three callbacks each hold their own copy of the hosts and of that
 * function. A response takes the same path through printResponse whether it arrives normally or
 * inside an error. The uri lines go through withQrLoginKeyMasked and header values through
 * loggableHeaderValue, while a body is replaced by a fixed marker when its address is on the
 * passport host.
 */
#include "app/core/bili/bili_request_log.h"

#include "platform/http/header_log_format.h"

#include <QUrlQuery>

namespace varnette::app {

namespace {

const QString kLeftOut = QStringLiteral("<left out: passport>");

QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString addressOf(const QUrl& url) {
    return withQrLoginKeyMasked(url);
}

} // namespace

QString withQrLoginKeyMasked(const QUrl& url) {
    const QString loginKey = QStringLiteral("qrcode_key");
    QUrlQuery query(url);
    if (!query.hasQueryItem(loginKey)) {
        // Nothing to mask, so the query is not rebuilt; a user name and password are still
        // dropped.
        return url.toString(QUrl::RemoveUserInfo);
    }
    // setQueryItems takes encoded text, so the items are read fully encoded and escapes such as
    // %26 in the other values survive the round trip.
    QList<std::pair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
    // Going through the whole list covers a repeated key too: qrcode_key=a&qrcode_key=b loses both
    // values.
    for (auto& [name, value] : items) {
        if (name == loginKey) {
            value = QStringLiteral("<masked>");
        }
    }
    query.setQueryItems(items);
    QUrl masked = url;
    masked.setQuery(query);
    return masked.toString(QUrl::RemoveUserInfo);
}

namespace {

void printHeaders(const LogPrint& print, const http::HttpHeaders& headers) {
    print(QStringLiteral("headers:"));
    for (const auto& entry : headers.entries()) {
        // Name and value go in through one arg call, so a %1 or %2 inside a header is not taken
        // for a place marker.
        print(QStringLiteral(" %1: %2").arg(entry.name,
                                            http::loggableHeaderValue(entry.name, entry.value)));
    }
}

QString requestBodyText(const http::HttpBody& body) {
    switch (body.kind()) {
    case http::HttpBody::Kind::none:
        return QString();
    case http::HttpBody::Kind::bytes:
        // Raw bytes need not be text, so only their number is shown: a body of 2048 bytes prints
        // <2048 bytes>.
        return QStringLiteral("<%1 bytes>").arg(body.rawBytes().size());
    case http::HttpBody::Kind::json:
    case http::HttpBody::Kind::form:
        return QString::fromUtf8(body.encoded());
    }
    // Reached only for a value outside the listed kinds. Having no default label lets the compiler
    // warn when a new kind is not handled above.
    return QString();
}

void printResponse(const LogPrint& print, const BiliSiteHosts& hosts,
                   const http::HttpResponse& response) {
    print(QStringLiteral("*** Response ***"));
    print(QStringLiteral("uri: ") + addressOf(response.url));
    print(QStringLiteral("statusCode: ") + QString::number(response.status));
    if (!response.statusMessage.isEmpty()) {
        print(QStringLiteral("statusMessage: ") + response.statusMessage);
    }
    if (!response.redirects.isEmpty()) {
        print(QStringLiteral("redirects:"));
        for (const auto& redirect : response.redirects) {
            print(QLatin1Char(' ') + redirect.toString());
        }
    }
    printHeaders(print, response.headers);
    print(QStringLiteral("Response Text:"));
    // Judged by the response's own address, not by that of the request.
    print(hosts.isPassport(response.url) ? kLeftOut : response.bodyText());
}

} // namespace

http::HttpInterceptor biliRequestLog(BiliSiteHosts hosts, LogPrint print) {
    http::HttpInterceptor log;
    // The options arrive by mutable reference but are only read, so logging leaves the request as
    // it was.
    log.onRequest = [hosts, print](http::RequestOptions& options) {
        const QUrl url = options.url();
        print(QStringLiteral("*** Request ***"));
        print(QStringLiteral("uri: ") + addressOf(url));
        print(QStringLiteral("method: ") + QString::fromLatin1(options.method));
        print(QStringLiteral("responseType: ") + http::toString(options.responseType));
        print(QStringLiteral("followRedirects: ") + flag(options.followRedirects));
        // QNetworkAccessManager keeps connections open for reuse.
        print(QStringLiteral("persistentConnection: true"));
        print(QStringLiteral("connectTimeout: %1 ms").arg(options.timeouts.connect.count()));
        print(QStringLiteral("sendTimeout: %1 ms").arg(options.timeouts.send.count()));
        print(QStringLiteral("receiveTimeout: %1 ms").arg(options.timeouts.receive.count()));
        print(QStringLiteral("extra: {acceptAnyStatus: %1, maxRedirects: %2}")
                  .arg(flag(options.acceptAnyStatus))
                  .arg(options.maxRedirects));
        printHeaders(print, options.headers);
        // A request without a body gets no data lines at all, which tells it apart from one whose
        // encoded body is empty.
        if (!options.body.isNone()) {
            print(QStringLiteral("data:"));
            print(hosts.isPassport(url) ? kLeftOut : requestBodyText(options.body));
        }
    };
    log.onResponse = [hosts, print](http::HttpResponse& response) {
        printResponse(print, hosts, response);
    };
    log.onError = [hosts, print](const http::HttpException& error) {
        print(QStringLiteral("*** Request failed ***"));
        print(QStringLiteral("uri: ") + addressOf(error.request().url()));
        print(QStringLiteral("error: ") + error.detail());
        // When the error carries no response, the entry ends with the error line.
        if (error.response()) {
            printResponse(print, hosts, *error.response());
        }
    };
    return log;
}

} // namespace varnette::app
