#pragma once

#include "platform/async/cancellable_delay.h"
#include "platform/http/http_body.h"
#include "platform/http/http_headers.h"
#include "platform/http/response_type.h"
#include "platform/http/url_encoding.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace varnette::http {

// One request as a caller gives it. Every option left empty takes the client's base option;
// headers are merged into the base headers, name by name.
struct HttpRequest {
    QByteArray method = "GET";
    // Relative to the base address, or an absolute address; may hold a query of its own.
    QString path{};
    QueryParameters query{};
    HttpBody body{};
    HttpHeaders headers{};
    std::optional<ResponseType> responseType{};
    std::optional<std::chrono::milliseconds> connectTimeout{};
    std::optional<std::chrono::milliseconds> sendTimeout{};
    std::optional<std::chrono::milliseconds> receiveTimeout{};
    std::optional<std::chrono::milliseconds> totalTimeout{};
    std::optional<bool> acceptAnyStatus{};
    std::optional<bool> followRedirects{};
    std::optional<int> maxRedirects{};
    std::optional<QStringList> dropHeadersOnCrossHostRedirect{};
    std::optional<qint64> maxBodyBytes{};
    QPointer<async::CancellationSource> cancellation{};

    HttpRequest withHeader(QString name, QString value) const;
    HttpRequest withQuery(QueryParameters parameters) const;
    HttpRequest withBody(HttpBody newBody) const;

    QString toString() const;
    bool operator==(const HttpRequest&) const = default;
};

} // namespace varnette::http
