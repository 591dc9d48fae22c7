#pragma once

#include "app/common/app_logger.h"
#include "app/core/bili/bili_query.h"
#include "app/core/bili/bili_request_log.h"
#include "app/core/bili/bili_request_options.h"
#include "app/core/bili/bili_site_hosts.h"
#include "platform/http/http_client.h"
#include "platform/state/provider_ref.h"

#include <QString>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The default headers of every request to the site, as a desktop browser sends them.
http::HttpHeaders biliDefaultHeaders(const BiliSiteHosts& hosts = {});

// How long one request to the site may take in all, redirects and the body included.
inline constexpr std::chrono::milliseconds kBiliRequestDeadline{30'000};

// The one HTTP client for the video site: base address the API host, 15-second time-outs for
// each pause and `deadline` for the whole request, JSON responses, the default headers, the
// session's Cookie and the request log. With the site on this machine (the loopback override)
// nothing is sent anywhere else, not even where a redirect points.
class BiliClient {
public:
    explicit BiliClient(BiliSiteHosts hosts = {}, LogPrint logPrint = &AppLogger::httpLogPrint,
                        std::chrono::milliseconds deadline = kBiliRequestDeadline);
    BiliClient(const BiliClient&) = delete;
    BiliClient& operator=(const BiliClient&) = delete;

    const BiliSiteHosts& hosts() const { return m_hosts; }
    http::HttpClient& client() { return *m_client; }

    // `path` is relative to the API host or an absolute address. Fail with the HTTP client's
    // HttpException (no connection, a time-out, a status outside 200 to 299).
    QCoro::Task<http::HttpResponse> get(QString path, BiliQuery queryParameters = {},
                                        BiliRequestOptions options = {});
    QCoro::Task<http::HttpResponse> post(QString path, http::HttpBody data = {},
                                         BiliRequestOptions options = {});

    // The session's Cookie header for requests started from now on. It goes only where
    // BiliSiteHosts::mayCarryCookie allows.
    void setHeader(QString cookie);
    void removeHeader();

private:
    QCoro::Task<http::HttpResponse> send(http::HttpRequest request, BiliRequestOptions options);

    AppLogger m_logger{QStringLiteral("BiliClient")};
    BiliSiteHosts m_hosts;
    std::unique_ptr<http::HttpClient> m_client;
};

// One client for the whole run, so the Cookie that the session controller sets goes with
// every call of every user.
inline const state::Provider<BiliClient> biliClientProvider{
    "biliClientProvider", [](state::ProviderRef& ref) {
        return std::make_unique<BiliClient>(ref.read(biliSiteHostsProvider));
    }};

} // namespace varnette::app
