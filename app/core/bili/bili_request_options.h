#pragma once

#include "platform/http/http_headers.h"
#include "platform/http/response_type.h"

#include <QString>
#include <optional>

namespace varnette::app {

// What one call to the site may change about its request. Headers are merged into the
// client's defaults name by name, so a "Cookie" here replaces the session's for this call.
struct BiliRequestOptions {
    http::HttpHeaders headers{};
    std::optional<http::ResponseType> responseType{};
    std::optional<QString> contentType{};

    QString toString() const;
    friend bool operator==(const BiliRequestOptions&, const BiliRequestOptions&) = default;
};

} // namespace varnette::app
