#pragma once

#include <QHashFunctions>
#include <QString>

namespace varnette::app {

// One login QR code: the address its image encodes and the key the poll sends back. The key
// is a live login token until the code expires, so the text form masks it.
struct BiliQrCodeSession {
    QString url;
    QString qrcodeKey;

    QString toString() const;

    friend bool operator==(const BiliQrCodeSession&, const BiliQrCodeSession&) = default;
};

size_t qHash(const BiliQrCodeSession& session, size_t seed = 0);

} // namespace varnette::app
