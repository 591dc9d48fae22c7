#pragma once

#include <QString>
#include <chrono>

namespace varnette::http {

// Zero means no limit.
//  connect: from the start until the request begins to go out (connection and TLS made);
//  send:    while the body is uploading, the longest pause between two pieces;
//  receive: after the request went out, the longest pause before the headers or between
//           two pieces of the body.
struct HttpTimeouts {
    std::chrono::milliseconds connect{0};
    std::chrono::milliseconds send{0};
    std::chrono::milliseconds receive{0};

    QString toString() const;
    bool operator==(const HttpTimeouts&) const = default;
};

} // namespace varnette::http
