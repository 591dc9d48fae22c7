#pragma once

#include "platform/http/http_response.h"

#include <QString>
#include <QUrl>

namespace varnette::cache {

// The address of a download; throws CacheDownloadError unless it is an absolute http or https
// address with a host.
QUrl checkedDownloadUrl(const QString& address);

// Throws CacheDownloadError when the body does not have the length the server declared in its
// Content-Length. A body with a Content-Encoding was decoded on the way, so its declared length
// is not comparable and is not checked.
void checkCompleteBody(const http::HttpResponse& response);

} // namespace varnette::cache
