#pragma once

#include "packages/veltrano/tunelink_answer.h"
#include "packages/veltrano/tunelink_config.h"
#include "platform/http/http_headers.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace varnette::http {
class HttpClient;
}

namespace varnette::veltrano {

// A music service: song search by keyword and the lyrics of one song, in the unified
// record format when the output is formatted.
class MusicProvider {
public:
    virtual ~MusicProvider() = default;
    virtual QCoro::Task<TunelinkAnswer> search(QString keyword, TunelinkOptions options) = 0;
    // `id` is the "lyric_id" of a unified song record of the same service.
    virtual QCoro::Task<TunelinkAnswer> lyric(QString id) = 0;
};

// What both services share: the facade's HTTP client (not owned), the service's fixed
// request headers and the format flag. The provider must outlive its running requests.
class BaseProvider : public MusicProvider {
public:
    BaseProvider(http::HttpClient& httpClient, http::HttpHeaders defaultHeaders,
                 TunelinkConfig config);

    http::HttpClient& httpClient() const { return m_httpClient; }
    const http::HttpHeaders& defaultHeaders() const { return m_defaultHeaders; }
    // A fresh copy of the default headers, so a request may change its own.
    http::HttpHeaders requestHeaders() const { return m_defaultHeaders; }
    bool formatOutput() const { return m_formatOutput; }
    void setFormatOutput(bool format) { m_formatOutput = format; }
    const TunelinkConfig& config() const { return m_config; }

private:
    http::HttpClient& m_httpClient;
    http::HttpHeaders m_defaultHeaders;
    bool m_formatOutput = false;
    TunelinkConfig m_config;
};

} // namespace varnette::veltrano
