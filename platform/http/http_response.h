#pragma once

#include "platform/http/http_headers.h"
#include "platform/http/response_decoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace varnette::http {

// One redirect that was followed: its status, the method used and where it led.
struct RedirectRecord {
    int status = 0;
    QByteArray method{};
    QUrl location{};

    QString toString() const;
    bool operator==(const RedirectRecord&) const = default;
};

struct HttpResponse {
    int status = 0;
    QString statusMessage{};
    // Every header as it came; repeated names (Set-Cookie) are separate entries.
    HttpHeaders headers{};
    QByteArray body{};
    // The body decoded by the request's response type.
    HttpData data{};
    // Where the answer came from, after redirects.
    QUrl url{};
    QList<RedirectRecord> redirects{};

    std::optional<QString> header(QStringView name) const { return headers.value(name); }
    QStringList headerValues(QStringView name) const { return headers.values(name); }
    // The body as text in its declared charset, whatever the response type.
    QString bodyText() const;

    // Headers masked as for a log; the body by its size only.
    QString toString() const;
    bool operator==(const HttpResponse&) const = default;
};

} // namespace varnette::http
