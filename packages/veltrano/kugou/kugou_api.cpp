/*
 * Sends a GET through the shared HTTP client and lets handleServiceResponse turn the answer into a
 * JSON object or a failure.
 */
#include "packages/veltrano/kugou/kugou_api.h"

#include "packages/veltrano/response_handling.h"
#include "platform/http/http_client.h"

namespace varnette::veltrano {

KugouApi::KugouApi(http::HttpClient& httpClient, std::function<http::HttpHeaders()> headers)
    : m_httpClient(httpClient)
    , m_headers(std::move(headers)) {}

QCoro::Task<json::Object> KugouApi::get(QString address, http::QueryParameters query) {
    http::HttpRequest request;
    request.path = std::move(address);
    request.query = std::move(query);
    // The callback runs for each request, so every request gets the headers current at that
    // moment.
    request.headers = m_headers();
    request.responseType = http::ResponseType::text;
    // Resolved from the same request that is sent, for use in handling its response.
    const http::RequestOptions sent =
        http::RequestOptions::resolve(m_httpClient.options(), request);
    const http::HttpResponse response = co_await m_httpClient.request(request);
    co_return handleServiceResponse(response, sent, QStringLiteral("Unexpected Kugou response: "));
}

} // namespace varnette::veltrano
