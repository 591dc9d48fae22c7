#pragma once

#include <QNetworkCookie>
#include <QNetworkCookieJar>

namespace varnette::http {

// A jar that keeps nothing and offers nothing: the only Cookie header sent is the one the
// caller sets, and a cookie a server sets is never sent back on its own.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;

    QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const override;
    bool setCookiesFromUrl(const QList<QNetworkCookie>& cookies, const QUrl& url) override;
    bool insertCookie(const QNetworkCookie& cookie) override;
    bool updateCookie(const QNetworkCookie& cookie) override;
};

} // namespace varnette::http
