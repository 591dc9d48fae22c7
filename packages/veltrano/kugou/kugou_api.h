#pragma once

#include "platform/http/http_headers.h"
#include "platform/http/url_encoding.h"
#include "platform/json/json_value.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace varnette::http {
class HttpClient;
}

namespace varnette::veltrano {

// Kugou's plain GETs.
class KugouApi {
public:
    KugouApi(http::HttpClient& httpClient, std::function<http::HttpHeaders()> headers);

    // The decoded object of the answer. Every value of the query is percent-encoded ("+"
    // included) and the keys keep their order. Failures as handleServiceResponse, with
    // "Unexpected Kugou response: ".
    QCoro::Task<json::Object> get(QString address, http::QueryParameters query);

private:
    http::HttpClient& m_httpClient;
    std::function<http::HttpHeaders()> m_headers;
};

} // namespace varnette::veltrano
