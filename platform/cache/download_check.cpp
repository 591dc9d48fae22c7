/*
 * Guards a download at both ends: the address is vetted before it is used, and the received body
 * is measured against its declared length. Both functions keep no state and report a refusal by
 * throwing CacheDownloadError.
 */
#include "platform/cache/download_check.h"

#include "platform/cache/cache_errors.h"

namespace varnette::cache {

QUrl checkedDownloadUrl(const QString& address) {
    const QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) {
        throw CacheDownloadError(
            QStringLiteral("Only http and https addresses are downloaded into a cache."));
    }
    return url;
}

void checkCompleteBody(const http::HttpResponse& response) {
    const auto encoding = response.header(u"Content-Encoding");
    // An absent, blank or "identity" encoding leaves the bytes as they were sent, so only then do
    // the two lengths measure the same thing.
    if (encoding && !encoding->trimmed().isEmpty() &&
        encoding->trimmed().compare(u"identity", Qt::CaseInsensitive) != 0) {
        return;
    }
    const auto declared = response.header(u"Content-Length");
    // Without a declared length there is nothing to compare, and the body passes unchecked.
    if (!declared) {
        return;
    }
    bool isNumber = false;
    // isNumber also turns false when the digits overflow 64 bits; a negative number parses, so it
    // is refused separately.
    const qint64 expected = declared->trimmed().toLongLong(&isNumber);
    if (!isNumber || expected < 0) {
        throw CacheDownloadError(
            QStringLiteral("The download from %1 declared no usable Content-Length; it is not "
                           "cached.")
                .arg(response.url.host()));
    }
    if (response.body.size() != expected) {
        throw CacheDownloadError(
            QStringLiteral("The download from %1 has %2 of the %3 bytes declared; it is not "
                           "cached.")
                .arg(response.url.host())
                .arg(response.body.size())
                .arg(expected));
    }
}

} // namespace varnette::cache
