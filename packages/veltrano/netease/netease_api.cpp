/*
 * Wraps the encrypted request scheme into one call: eapiPost encrypts path and data into a single
 * form field, posts it and leaves judging the answer to handleServiceResponse. The headers come
 * from a callback run for each request, not from a stored copy.
 */
#include "packages/veltrano/netease/netease_api.h"

#include "packages/veltrano/netease/eapi_crypto.h"
#include "packages/veltrano/response_handling.h"
#include "platform/http/http_client.h"

namespace varnette::veltrano {

NeteaseApi::NeteaseApi(http::HttpClient& httpClient, std::function<http::HttpHeaders()> headers,
                       QString apiBase, NeteaseSchemeSettings scheme)
    : m_httpClient(httpClient)
    , m_headers(std::move(headers))
    , m_apiBase(std::move(apiBase))
    , m_scheme(std::move(scheme)) {}

QCoro::Task<json::Object> NeteaseApi::eapiPost(QString path, json::Object data) {
    if (!path.startsWith(u'/')) {
        path.prepend(u'/');
    }
    http::HttpRequest request;
    request.method = "POST";
    // Only the address gets the "/eapi/" form. The encryption below takes the path as it stands,
    // so "/api/song/lyric" goes to "/eapi/song/lyric" while "/api/song/lyric" is what gets
    // encrypted.
    request.path = m_apiBase + eapiPath(path);
    request.headers = m_headers();
    request.responseType = http::ResponseType::text;
    const http::FormFields fields{{QStringLiteral("params"), eapiEncrypt(path, data, m_scheme)}};
    request.body = http::HttpBody::form(fields);
    // Keeps the resolved options for the error path: an HttpException raised from the answer
    // carries them.
    const http::RequestOptions sent =
        http::RequestOptions::resolve(m_httpClient.options(), request);
    const http::HttpResponse response = co_await m_httpClient.request(request);
    co_return handleServiceResponse(response, sent,
                                    QStringLiteral("Unexpected Netease response: "));
}

} // namespace varnette::veltrano
