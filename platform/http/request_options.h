#pragma once

#include "platform/async/cancellable_delay.h"
#include "platform/http/base_options.h"
#include "platform/http/http_body.h"
#include "platform/http/http_headers.h"
#include "platform/http/http_request.h"
#include "platform/http/http_timeouts.h"
#include "platform/http/response_type.h"
#include "platform/http/url_encoding.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace varnette::http {

// A request with the client's base options filled in: what request interceptors see and
// may change, and what is sent.
struct RequestOptions {
    QByteArray method{};
    QString baseUrl{};
    QString path{};
    QueryParameters query{};
    HttpBody body{};
    HttpHeaders headers{};
    ResponseType responseType = ResponseType::json;
    HttpTimeouts timeouts{};
    bool acceptAnyStatus = false;
    bool followRedirects = true;
    int maxRedirects = 5;
    QStringList dropHeadersOnCrossHostRedirect{};
    qint64 maxBodyBytes = BaseOptions::kDefaultMaxBodyBytes;
    bool loopbackOnly = false;
    QPointer<async::CancellationSource> cancellation{};

    // Base headers merged with the request's; a JSON or form body names its Content-Type
    // unless the request's own headers do, raw bytes default to application/octet-stream.
    static RequestOptions resolve(const BaseOptions& base, const HttpRequest& request);

    // The address sent to: base address and path joined (unless the path is absolute), the
    // path's own query kept, the parameters appended in order.
    QUrl url() const;

    QString toString() const;
    bool operator==(const RequestOptions&) const = default;
};

} // namespace varnette::http
