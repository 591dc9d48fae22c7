/*
 * Answers lookups with an empty list and every attempt to store with false, so no cookie passes
 * from one request to another.
 */
#include "platform/http/no_cookie_jar.h"

namespace varnette::http {

QList<QNetworkCookie> NoCookieJar::cookiesForUrl(const QUrl&) const {
    return {};
}

bool NoCookieJar::setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) {
    return false;
}

bool NoCookieJar::insertCookie(const QNetworkCookie&) {
    return false;
}

bool NoCookieJar::updateCookie(const QNetworkCookie&) {
    return false;
}

} // namespace varnette::http
