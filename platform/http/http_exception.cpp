/*
 * Gives each failure kind two texts: a fixed English name and a Chinese sentence for the user. The
 * exception picks its sentence while it is constructed and stores it as the what() text, while the
 * detail, the request and any response travel beside it.
 */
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
    case HttpErrorKind::totalTimeout:
        return QStringLiteral("totalTimeout");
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
    // The switch has no default, so a compiler that checks enum switches can point out a kind
    // without a name.
    return {};
}

QString failureText(HttpErrorKind kind, std::optional<int> status) {
    switch (kind) {
    case HttpErrorKind::connectTimeout:
    case HttpErrorKind::sendTimeout:
    case HttpErrorKind::receiveTimeout:
    case HttpErrorKind::totalTimeout:
        return QStringLiteral("网络请求超时，请稍后重试");
    case HttpErrorKind::connectionError:
        return QStringLiteral("无法连接到服务器，请检查网络连接");
    case HttpErrorKind::badCertificate:
        return QStringLiteral("安全连接失败，无法验证服务器");
    case HttpErrorKind::badResponse:
        // A redirect status arrives here when the redirect was refused or not followed. 302 gets
        // this text, while 404 gets the general one with its number.
        if (status && *status >= 300 && *status <= 399) {
            return QStringLiteral("服务器把请求转到了不能访问的地址");
        }
        return status ? QStringLiteral("服务器返回了错误（%1）").arg(*status)
                      : QStringLiteral("服务器返回了错误");
    case HttpErrorKind::cancelled:
        return QStringLiteral("请求已取消");
    case HttpErrorKind::bodyTooLarge:
    case HttpErrorKind::unknown:
        break;
    }
    // Both remaining kinds mean that an answer could not be taken in, so they share one sentence.
    return QStringLiteral("无法读取服务器的回复");
}

// The base class is initialised first, so the status is read from the response before the response
// is moved into its member. A given text wins over the kind's own, and without a response the
// status is empty.
HttpException::HttpException(HttpErrorKind kind, const QString& detail, RequestOptions request,
                             std::optional<HttpResponse> response, QString text)
    : std::runtime_error(
          (text.isEmpty()
               ? failureText(kind, response ? std::optional(response->status) : std::nullopt)
               : text)
              .toStdString())
    , m_kind(kind)
    , m_detail(detail)
    , m_request(std::move(request))
    , m_response(std::move(response)) {}

} // namespace varnette::http
