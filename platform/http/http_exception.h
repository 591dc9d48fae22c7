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

// Every failure of the HTTP client. The message is English and holds no header values.
class HttpException : public std::runtime_error {
public:
    HttpException(HttpErrorKind kind, const QString& message, RequestOptions request,
                  std::optional<HttpResponse> response = std::nullopt);

    HttpErrorKind kind() const { return m_kind; }
    QString message() const { return QString::fromStdString(what()); }
    // The request as it was sent (after the request interceptors).
    const RequestOptions& request() const { return m_request; }
    const std::optional<HttpResponse>& response() const { return m_response; }

    QString toString() const { return message(); }

private:
    HttpErrorKind m_kind;
    RequestOptions m_request;
    std::optional<HttpResponse> m_response;
};

} // namespace varnette::http
