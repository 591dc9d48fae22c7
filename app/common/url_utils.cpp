/*
 * Gives an address a scheme according to its prefix.
 */
#include "app/common/url_utils.h"

namespace varnette::app {

QString normalizeHttpUrl(const QString& url) {
    if (url.isEmpty() || url.startsWith(QLatin1String("http://")) ||
        url.startsWith(QLatin1String("https://"))) {
        return url;
    }
    if (url.startsWith(QLatin1String("//"))) {
        return QStringLiteral("https:") + url;
    }
    return QStringLiteral("https://") + url;
}

} // namespace varnette::app
