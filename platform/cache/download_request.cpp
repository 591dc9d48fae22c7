/*
 * Builds a text form of a request that leaves out the address parts which may hold tokens.
 */
#include "platform/cache/download_request.h"

#include <QUrl>

namespace varnette::cache {

QString DownloadRequest::toString() const {
    const QUrl address = QUrl::fromEncoded(url.toUtf8(), QUrl::TolerantMode);
    // One arg() call fills all three places in a single pass, so a "%2" inside the address is not
    // taken for a placeholder.
    return QStringLiteral("DownloadRequest(url: %1, key: %2, headers: [%3])")
        .arg(address.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment), key,
             headers.toString().replace(QLatin1Char('\n'), QStringLiteral("; ")));
}

} // namespace varnette::cache
