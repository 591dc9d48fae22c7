#pragma once

#include "app/core/bili/bili_site_hosts.h"
#include "platform/http/http_interceptor.h"

#include <QString>
#include <QUrl>
#include <functional>

namespace varnette::app {

using LogPrint = std::function<void(const QString& line)>;

// The site client's request log: every request, response and failure, line by line through
// `print`. Cookie and Set-Cookie values are masked whatever their letter case (also when a
// call sets its own), and the bodies to and from the passport host are left out, since they
// carry the refresh and CSRF tokens.
http::HttpInterceptor biliRequestLog(BiliSiteHosts hosts, LogPrint print);

// The address with the value of every "qrcode_key" query item masked: the QR login key is a
// live login token until its code expires, and the QR address carries it too.
QString withQrLoginKeyMasked(const QUrl& url);

} // namespace varnette::app
