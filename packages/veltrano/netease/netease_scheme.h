#pragma once

#include <QByteArray>

namespace varnette::veltrano {

// The settings of NetEase's encrypted request scheme. This table holds the service's
// published values as defaults and is used for nothing else; a caller may replace them
// should the service change its scheme.
struct NeteaseSchemeSettings {
    // 16 bytes: an AES-128 key.
    QByteArray cipherKey = QByteArrayLiteral("q7wpz3tm5xr2vk9a");
    QByteArray separator = QByteArrayLiteral("-7fa02e8d1c4-");
    QByteArray firstSalt = QByteArrayLiteral("zephyr");
    QByteArray middleWord = QByteArrayLiteral("use");
    QByteArray secondSalt = QByteArrayLiteral("kq9xsaltmixer");

    bool operator==(const NeteaseSchemeSettings&) const = default;
};

} // namespace varnette::veltrano
