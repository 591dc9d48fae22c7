#include "platform/http/http_exception.h"

namespace varnette::http {

QString toString(HttpErrorKind kind) {
    switch (kind) {
    case HttpErrorKind::connectTimeout:
        return QStringLiteral("connectTimeout");
    case HttpErrorKind::sendTimeout:
        return QStringLiteral("sendTimeout");
    case HttpErrorKind::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case HttpErrorKind::badResponse:
        return QStringLiteral("badResponse");
    case HttpErrorKind::connectionError:
        return QStringLiteral("connectionError");
    case HttpErrorKind::cancelled:
        return QStringLiteral("cancelled");
    case HttpErrorKind::badCertificate:
        return QStringLiteral("badCertificate");
    case HttpErrorKind::bodyTooLarge:
        return QStringLiteral("bodyTooLarge");
    case HttpErrorKind::unknown:
        return QStringLiteral("unknown");
    }
    return {};
}

HttpException::HttpException(HttpErrorKind kind, const QString& message, RequestOptions request,
                             std::optional<HttpResponse> response)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_request(std::move(request))
    , m_response(std::move(response)) {}

} // namespace varnette::http
