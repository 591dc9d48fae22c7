#include "app/core/bili/bili_site_hosts.h"

#include "app/common/app_logger.h"

#include <QHostAddress>

namespace varnette::app {

namespace {

const QString kSiteDomain = QStringLiteral("bilibili.com");

bool isLoopbackHost(const QString& host) {
    QHostAddress address;
    // setAddress parses numeric addresses and looks up no names, so "localhost" is not accepted.
    return address.setAddress(host) && address.isLoopback();
}

bool sameOrigin(const QUrl& url, const QString& origin) {
    // An absent port counts as the scheme's default, so an https address without a port equals one
    // with port 443.
    const QUrl other(origin);
    return url.scheme() == other.scheme() && url.host() == other.host() &&
           url.port(url.scheme() == QLatin1String("https") ? 443 : 80) ==
               other.port(other.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

BiliSiteHosts BiliSiteHosts::allAt(const QString& origin) {
    return {origin, origin, origin, origin};
}

bool BiliSiteHosts::mayCarryCookie(const QUrl& url) const {
    const QString host = url.host().toLower();
    if (url.scheme() == QLatin1String("https") &&
        (host == kSiteDomain || host.endsWith(QLatin1Char('.') + kSiteDomain))) {
        return true;
    }
    if (!isLoopbackHost(host)) {
        return false;
    }
    for (const QString* origin : {&api, &web, &passport, &suggestion}) {
        // The port counts too: with the hosts on port 8080, a loopback address on port 9090 gets
        // no cookie.
        if (isLoopbackHost(QUrl(*origin).host()) && sameOrigin(url, *origin)) {
            return true;
        }
    }
    return false;
}

bool BiliSiteHosts::isOnThisMachine() const {
    for (const QString* origin : {&api, &web, &passport, &suggestion}) {
        // The app:: prefix is needed because the member function of the same name hides the free
        // one.
        if (!app::isOnThisMachine(*origin)) {
            return false;
        }
    }
    return true;
}

bool BiliSiteHosts::isPassport(const QUrl& url) const {
    // After allAt the passport shares its origin with the other hosts, so the request log leaves
    // out all bodies exchanged with that origin.
    return sameOrigin(url, passport);
}

QString BiliSiteHosts::toString() const {
    return QStringLiteral("BiliSiteHosts(api: %1, web: %2, passport: %3, suggestion: %4)")
        .arg(api, web, passport, suggestion);
}

bool isOnThisMachine(const QString& origin) {
    return isLoopbackHost(QUrl(origin).host());
}

std::optional<QString> loopbackOrigin(const QString& value) {
    const QUrl url(value.trimmed(), QUrl::StrictMode);
    const bool plainOrigin = url.isValid() && url.userInfo().isEmpty() &&
                             (url.path().isEmpty() || url.path() == QLatin1String("/")) &&
                             !url.hasQuery() && !url.hasFragment();
    const bool web =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!plainOrigin || !web || !isLoopbackHost(url.host())) {
        return std::nullopt;
    }
    // Drops a lone slash, so callers can append a path that begins with one without doubling it.
    return url.adjusted(QUrl::RemovePath).toString();
}

BiliSiteHosts biliSiteHostsFromEnvironment() {
    // An unset variable and an empty one both read as empty text and give the defaults without a
    // warning.
    const QString value = qEnvironmentVariable(kSiteHostOverrideVariable);
    if (value.isEmpty()) {
        return {};
    }
    if (const auto origin = loopbackOrigin(value)) {
        AppLogger(QStringLiteral("BiliSiteHosts"))
            .i(QStringLiteral("All site hosts at ") + *origin);
        return BiliSiteHosts::allAt(*origin);
    }
    AppLogger(QStringLiteral("BiliSiteHosts"))
        .w(QStringLiteral("%1 ignored: only a loopback address (127.0.0.0/8, ::1) is accepted")
               .arg(QLatin1String(kSiteHostOverrideVariable)));
    return {};
}

} // namespace varnette::app
