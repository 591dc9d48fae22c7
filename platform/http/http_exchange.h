#pragma once

#include "platform/http/http_response.h"
#include "platform/http/request_hop.h"
#include "platform/http/request_options.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::http {

// Sends one hop and waits for its whole answer, whatever the status. Redirects are not
// followed here. Throws HttpException on a time-out, the passing of `deadline` (the whole
// request's), a cancellation or a failed connection, including an answer cut short.
QCoro::Task<HttpResponse> exchange(std::shared_ptr<QNetworkAccessManager> manager, RequestHop hop,
                                   RequestOptions options, QDeadlineTimer deadline);

} // namespace varnette::http
