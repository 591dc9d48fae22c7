#pragma once

#include "platform/http/http_response.h"
#include "platform/http/request_options.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace varnette::http {

enum class HttpErrorKind {
    connectTimeout,
    sendTimeout,
    receiveTimeout,
    // The whole request took longer than its total time-out.
    totalTimeout,
    // A complete answer that was not accepted: a status outside 200 to 299 or a redirect
    // that may not be followed. The response is attached.
    badResponse,
    connectionError,
    cancelled,
    badCertificate,
    // The response's body is larger than the request accepts (`maxBodyBytes`).
    bodyTooLarge,
    unknown,
};

QString toString(HttpErrorKind kind);

// What a user reads for a failure of this kind (Chinese, without any address): screens show
// `what()` of the failures they catch. `status` is the answer's, when there is one.
QString failureText(HttpErrorKind kind, std::optional<int> status = std::nullopt);

// Every failure of the HTTP client. The message is the user's text of its kind; the detail,
// for the log, is English and names the host and the reason. Neither holds header values.
class HttpException : public std::runtime_error {
public:
    // `text` replaces the kind's own user text when given.
    HttpException(HttpErrorKind kind, const QString& detail, RequestOptions request,
                  std::optional<HttpResponse> response = std::nullopt, QString text = {});

    HttpErrorKind kind() const { return m_kind; }
    QString message() const { return QString::fromStdString(what()); }
    const QString& detail() const { return m_detail; }
    // The request as it was sent (after the request interceptors).
    const RequestOptions& request() const { return m_request; }
    const std::optional<HttpResponse>& response() const { return m_response; }

    QString toString() const { return message() + QStringLiteral(" (") + m_detail + u')'; }

private:
    HttpErrorKind m_kind;
    QString m_detail;
    RequestOptions m_request;
    std::optional<HttpResponse> m_response;
};

} // namespace varnette::http
