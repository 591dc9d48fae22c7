#pragma once

#include <QString>
#include <chrono>

namespace varnette::http {

// Zero means no limit.
//  connect: from the start until the request begins to go out (connection and TLS made);
//  send:    while the body is uploading, the longest pause between two pieces;
//  receive: after the request went out, the longest pause before the headers or between
//           two pieces of the body;
//  total:   the whole request, every redirect included, from the start to the last byte, so
//           that an answer trickling in just within the pauses still ends.
struct HttpTimeouts {
    std::chrono::milliseconds connect{0};
    std::chrono::milliseconds send{0};
    std::chrono::milliseconds receive{0};
    std::chrono::milliseconds total{0};

    QString toString() const;
    bool operator==(const HttpTimeouts&) const = default;
};

} // namespace varnette::http
