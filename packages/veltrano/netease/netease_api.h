#pragma once

#include "packages/veltrano/netease/netease_scheme.h"
#include "platform/http/http_headers.h"
#include "platform/json/json_value.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace varnette::http {
class HttpClient;
}

namespace varnette::veltrano {

// NetEase's encrypted form POST: one field "params" holding the encrypted request.
class NeteaseApi {
public:
    NeteaseApi(http::HttpClient& httpClient, std::function<http::HttpHeaders()> headers,
               QString apiBase, NeteaseSchemeSettings scheme);

    // Sends `data` to the path (a "/" is put in front when missing) and answers the decoded
    // object. Failures as handleServiceResponse, with "Unexpected Netease response: ".
    QCoro::Task<json::Object> eapiPost(QString path, json::Object data);

private:
    http::HttpClient& m_httpClient;
    std::function<http::HttpHeaders()> m_headers;
    QString m_apiBase;
    NeteaseSchemeSettings m_scheme;
};

} // namespace varnette::veltrano
