#pragma once

#include "platform/http/http_headers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace varnette::http {

// What goes on the wire for one hop of a request: the first, or one after a redirect.
struct RequestHop {
    QUrl url{};
    QByteArray method{};
    QByteArray body{};
    HttpHeaders headers{};

    bool operator==(const RequestHop&) const = default;
};

bool isRedirectStatus(int status);

// Why a redirect from `from` to `to` may not be followed, or empty when it may: only to
// http or https, and never from https down to http.
QString redirectRefusal(const QUrl& from, const QUrl& to);

// The hop after a redirect, as browsers do it: 303 (and 301/302 after a POST) turn into a
// GET without body; 307 and 308 keep method and body. On the way to another host the
// headers named in `dropOnCrossHost` are left off.
RequestHop nextHop(const RequestHop& current, int status, const QUrl& target,
                   const QStringList& dropOnCrossHost);

} // namespace varnette::http
