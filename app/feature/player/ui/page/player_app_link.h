#pragma once

#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class UrlOpenerPlugin;

// The site's application link of a video ("bilibili://video/" and the bvid) and its web page
// ("https://www.bilibili.com/video/" and the bvid). The bvid is percent-encoded as one path
// segment, so nothing in it can reach another path or a query.
QUrl playerAppLinkFor(const QString& bvid);
QUrl playerWebPageFor(const QString& bvid);

// Opens the application link; when no application opened it (no handler registered for the
// scheme, or the request failed), opens the web page instead. Shows nothing.
QCoro::Task<void> openVideoInSiteApp(UrlOpenerPlugin& opener, QString bvid);

} // namespace varnette::app
