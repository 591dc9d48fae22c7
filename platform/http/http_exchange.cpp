/*
 * Sends one hop and waits for its end, then yields a response or throws. The hop becomes a Qt
 * request and then a reply; a watcher observes the reply and reports a single outcome, which
 * covers time-outs, cancellation and the size limit. Only a finished reply is examined further,
 * where Qt's error code and the presence of a status separate a complete answer from a broken one.
 * Statuses such as 404 or 302 are returned as normal responses here, and the caller decides
 * whether to accept them.
 */
#include "platform/http/http_exchange.h"

#include "platform/http/http_exception.h"
#include "platform/http/reply_watcher.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <qcoro/qcorosignal.h>

namespace varnette::http {

namespace {

// The coroutine can resume inside a signal that stems from the reply, and a QObject must not be
// destroyed while it is still emitting. deleteLater leaves the deletion to the event loop.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

QNetworkRequest networkRequest(const RequestHop& hop) {
    QNetworkRequest request(hop.url);
    // Redirects are followed by the client itself, which decides what goes to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Keeps Qt from adding or storing cookies by itself, so a Cookie header comes only from the
    // hop's own headers.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // setRawHeader replaces an earlier value of the same name, so repeated headers are joined
    // first. Cookie pairs need a semicolon: a=1 and b=2 become "a=1; b=2".
    for (const auto& name : hop.headers.names()) {
        const auto separator = name.compare(u"Cookie", Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("; ")
                                   : QStringLiteral(", ");
        request.setRawHeader(name.toLatin1(), hop.headers.values(name).join(separator).toLatin1());
    }
    return request;
}

QNetworkReply* send(QNetworkAccessManager& manager, const RequestHop& hop) {
    const auto request = networkRequest(hop);
    const auto& method = hop.method;
    // Qt's get() takes no body here, so a GET with one goes on to sendCustomRequest at the end.
    // DELETE is split in the same way.
    if (method == "GET" && hop.body.isEmpty()) {
        return manager.get(request);
    }
    // A HEAD request goes out without its body, even if the hop has one.
    if (method == "HEAD") {
        return manager.head(request);
    }
    // POST and PUT pass the body even when it is empty.
    if (method == "POST") {
        return manager.post(request, hop.body);
    }
    if (method == "PUT") {
        return manager.put(request, hop.body);
    }
    if (method == "DELETE" && hop.body.isEmpty()) {
        return manager.deleteResource(request);
    }
    if (hop.body.isEmpty()) {
        return manager.sendCustomRequest(request, method);
    }
    return manager.sendCustomRequest(request, method, hop.body);
}

// The errors Qt raises for a complete answer with a status it does not like; the status and
// body are then there to read. Any other error means the answer is missing or cut short.
bool isStatusError(QNetworkReply::NetworkError error) {
    switch (error) {
    // Counted in so that one test covers both plain success and error statuses.
    case QNetworkReply::NoError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

// Sorts the errors that isStatusError turns down. Whatever is not listed, such as a protocol
// failure, becomes unknown instead of being blamed on the connection.
HttpErrorKind kindOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return HttpErrorKind::badCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return HttpErrorKind::connectionError;
    default:
        return HttpErrorKind::unknown;
    }
}

QString failureMessage(HttpErrorKind kind, const QUrl& url, const QString& detail) {
    const auto host = url.host();
    switch (kind) {
    case HttpErrorKind::badCertificate:
        // Both texts are filled in by one arg call, so a percent sign followed by a digit in Qt's
        // error text is not mistaken for a placeholder.
        return QStringLiteral("The secure connection to %1 failed: %2").arg(host, detail);
    case HttpErrorKind::connectionError:
        return QStringLiteral("The connection to %1 failed: %2").arg(host, detail);
    default:
        return QStringLiteral("The request to %1 failed: %2").arg(host, detail);
    }
}

QString timeoutMessage(ReplyWatcher::Outcome outcome, const QUrl& url,
                       const HttpTimeouts& timeouts) {
    const auto host = url.host();
    switch (outcome) {
    case ReplyWatcher::Outcome::connectTimeout:
        return QStringLiteral("Connecting to %1 timed out after %2 ms.")
            .arg(host)
            .arg(timeouts.connect.count());
    case ReplyWatcher::Outcome::sendTimeout:
        return QStringLiteral("Sending the request to %1 timed out after %2 ms.")
            .arg(host)
            .arg(timeouts.send.count());
    // The caller asks for a message only for the connect, send and receive time-outs, so the
    // default stands for the last of these.
    default:
        return QStringLiteral("Receiving the response from %1 timed out after %2 ms.")
            .arg(host)
            .arg(timeouts.receive.count());
    }
}

HttpHeaders responseHeaders(const QNetworkReply& reply) {
    HttpHeaders headers;
    // Qt joins repeated Set-Cookie values with "\n" (others with ", "); a header value can
    // hold no line break, so splitting there is safe, where commas are not (Expires dates).
    for (const auto& [name, value] : reply.rawHeaderPairs()) {
        // "a=1\nb=2" becomes two entries of the same name. A value without a line break gives one
        // part, and an empty value gives one empty part, so the header is kept.
        for (const auto& part : value.split('\n')) {
            headers.add(QString::fromLatin1(name), QString::fromLatin1(part));
        }
    }
    return headers;
}

} // namespace

// Taking the manager as a shared pointer keeps it alive until the reply is finished with, even if
// the client is gone by then.
QCoro::Task<HttpResponse> exchange(std::shared_ptr<QNetworkAccessManager> manager, RequestHop hop,
                                   RequestOptions options, QDeadlineTimer deadline) {
    // Checked before sending, so a request that is already cancelled puts nothing on the network.
    // This also stops a redirect chain between two hops.
    if (options.cancellation && options.cancellation->isCancelled()) {
        throw HttpException(HttpErrorKind::cancelled, QStringLiteral("The request was cancelled."),
                            options);
    }
    // Declared before the watcher, which is given a raw pointer to it: locals are destroyed in
    // reverse order, so the watcher goes first. The owner also releases the reply when an
    // exception leaves the function.
    std::unique_ptr<QNetworkReply, DeleteLater> reply(send(*manager, hop));
    auto watcher =
        std::make_unique<ReplyWatcher>(reply.get(), options.timeouts, deadline, !hop.body.isEmpty(),
                                       options.cancellation, options.maxBodyBytes);
    const auto outcome = co_await qCoro(watcher.get(), &ReplyWatcher::ended);

    // Every outcome but finished throws, so the code after the switch can count on a reply that
    // ran to its end.
    switch (outcome) {
    case ReplyWatcher::Outcome::finished:
        break;
    case ReplyWatcher::Outcome::cancelled:
        throw HttpException(HttpErrorKind::cancelled, QStringLiteral("The request was cancelled."),
                            options);
    case ReplyWatcher::Outcome::connectTimeout:
        throw HttpException(HttpErrorKind::connectTimeout,
                            timeoutMessage(outcome, hop.url, options.timeouts), options);
    case ReplyWatcher::Outcome::sendTimeout:
        throw HttpException(HttpErrorKind::sendTimeout,
                            timeoutMessage(outcome, hop.url, options.timeouts), options);
    case ReplyWatcher::Outcome::receiveTimeout:
        throw HttpException(HttpErrorKind::receiveTimeout,
                            timeoutMessage(outcome, hop.url, options.timeouts), options);
    // The message names the configured total, which covers all hops, not the time that was left
    // for this one.
    case ReplyWatcher::Outcome::deadlinePassed:
        throw HttpException(HttpErrorKind::totalTimeout,
                            QStringLiteral("The request to %1 did not end within %2 ms.")
                                .arg(hop.url.host())
                                .arg(options.timeouts.total.count()),
                            options);
    case ReplyWatcher::Outcome::bodyTooLarge:
        throw HttpException(HttpErrorKind::bodyTooLarge,
                            QStringLiteral("The response from %1 is larger than the %2 bytes "
                                           "this request accepts.")
                                .arg(hop.url.host())
                                .arg(options.maxBodyBytes),
                            options);
    }

    const auto status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Both conditions are needed. A 404 with ContentNotFoundError has a status and a complete body
    // and goes on; a 200 followed by RemoteHostClosedError has a status too, but its body is
    // incomplete, so it throws.
    if (!status.isValid() || !isStatusError(reply->error())) {
        // NoError leads here only when there is no HTTP status, and kindOf has no entry for it.
        const auto kind = reply->error() == QNetworkReply::NoError ? HttpErrorKind::unknown
                                                                   : kindOf(reply->error());
        const auto detail =
            status.isValid()
                ? QStringLiteral("the response was cut short (%1).").arg(reply->errorString())
                : reply->errorString();
        // An answer that began and was cut short is one that could not be read.
        throw HttpException(kind, failureMessage(kind, hop.url, detail), options, std::nullopt,
                            status.isValid() ? failureText(HttpErrorKind::unknown) : QString());
    }

    HttpResponse response;
    response.status = status.toInt();
    // Stays empty when the server sent no reason phrase.
    response.statusMessage = QString::fromLatin1(
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    response.headers = responseHeaders(*reply);
    // Reading drains the reply, so the bytes are stored first and decoded from there. The headers
    // must already be filled in, because decoding looks up the Content-Type.
    response.body = reply->readAll();
    response.data =
        decodeBody(response.body, response.header(u"Content-Type"), options.responseType);
    // The address of this hop, as Qt follows no redirects here. The list of redirects is left for
    // the caller to fill in.
    response.url = reply->url();
    co_return response;
}

} // namespace varnette::http
