/*
 * Stores what the providers share: headers and configuration are moved in, while the HTTP client
 * is held by reference.
 */
#include "packages/veltrano/base_provider.h"

#include "platform/http/http_client.h"

namespace varnette::veltrano {

BaseProvider::BaseProvider(http::HttpClient& httpClient, http::HttpHeaders defaultHeaders,
                           TunelinkConfig config)
    : m_httpClient(httpClient)
    , m_defaultHeaders(std::move(defaultHeaders))
    , m_config(std::move(config)) {}

} // namespace varnette::veltrano
