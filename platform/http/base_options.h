#pragma once

#include "platform/http/http_headers.h"
#include "platform/http/http_timeouts.h"
#include "platform/http/response_type.h"

#include <QString>
#include <QStringList>

namespace varnette::http {

// The options of a client, used by every request that does not override them.
struct BaseOptions {
    // Put in front of every relative path; an absolute address (http:// or https://) is
    // used as it is.
    QString baseUrl{};
    HttpHeaders headers{};
    HttpTimeouts timeouts{};
    ResponseType responseType = ResponseType::json;
    // False: a status outside 200 to 299 fails the request with a bad-response error.
    bool acceptAnyStatus = false;
    bool followRedirects = true;
    int maxRedirects = 5;
    // Left off when a redirect leads to another host, so credentials stay with their host.
    QStringList dropHeadersOnCrossHostRedirect{QStringLiteral("Cookie"),
                                               QStringLiteral("Authorization")};
    // The largest body a response may have (after decompression); a larger one fails the
    // request with a body-too-large error before it fills memory. The default suits JSON and
    // text answers; clients that download files set their own.
    qint64 maxBodyBytes = kDefaultMaxBodyBytes;
    // Every hop, the first and each redirect's, only to a loopback address (127.0.0.0/8, ::1):
    // for runs against a fake site on this machine, which must never reach the real one.
    bool loopbackOnly = false;

    static constexpr qint64 kDefaultMaxBodyBytes = qint64(16) << 20;

    QString toString() const;
    bool operator==(const BaseOptions&) const = default;
};

} // namespace varnette::http
