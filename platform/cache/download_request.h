#pragma once

#include "platform/async/cancellable_delay.h"
#include "platform/http/http_headers.h"

#include <QPointer>
#include <QString>

namespace varnette::cache {

// What to download into a store and under which key.
struct DownloadRequest {
    // An absolute http or https address.
    QString url{};
    // Empty: the address is the key.
    QString key{};
    // Sent with the download (a Referer, a User-Agent).
    http::HttpHeaders headers{};
    // Cancelled: this caller stops waiting, and the download stops once nobody else waits for
    // it (not yet started, it never is).
    QPointer<async::CancellationSource> cancellation{};

    QString effectiveKey() const { return key.isEmpty() ? url : key; }

    // The address without its query and user info (they may hold tokens); headers masked.
    QString toString() const;
    bool operator==(const DownloadRequest&) const = default;
};

} // namespace varnette::cache
