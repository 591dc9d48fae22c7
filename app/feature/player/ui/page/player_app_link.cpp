#include "app/feature/player/ui/page/player_app_link.h"

#include "app/core/host_plugins/url_opener_plugin.h"

#include <exception>

namespace varnette::app {

namespace {

QString encodedSegment(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QUrl playerAppLinkFor(const QString& bvid) {
    QUrl url;
    url.setScheme(QStringLiteral("bilibili"));
    url.setHost(QStringLiteral("video"));
    url.setPath(QStringLiteral("/") + encodedSegment(bvid), QUrl::StrictMode);
    return url;
}

QUrl playerWebPageFor(const QString& bvid) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("www.bilibili.com"));
    url.setPath(QStringLiteral("/video/") + encodedSegment(bvid), QUrl::StrictMode);
    return url;
}

QCoro::Task<void> openVideoInSiteApp(UrlOpenerPlugin& opener, QString bvid) {
    bool opened = false;
    try {
        // On Linux an answer of true only says xdg-open started; the plug-in answers false
        // when no application is registered for the scheme, so that counts as not opened.
        opened = co_await opener.openUrl(playerAppLinkFor(bvid));
    } catch (const std::exception&) {
        opened = false;
    }
    if (!opened) {
        co_await opener.openUrl(playerWebPageFor(bvid));
    }
}

} // namespace varnette::app
