/*
 * Configures the HTTP client for the site and routes get() and post() through send(), which copies
 * the call's options into the request. Defaults, time-outs and interceptors are fixed in the
 * constructor, while the Cookie header is set and removed later on the same client. The guard
 * interceptor then strips that header from requests to addresses that may not carry it.
 */
#include "app/core/bili/bili_client.h"

#include <chrono>

namespace varnette::app {

namespace {

using namespace std::chrono_literals;

const QString kCookie = QStringLiteral("Cookie");

// Turns typed query values into text, keeping the order in which the query iterates.
http::QueryParameters queryText(const BiliQuery& query) {
    http::QueryParameters parameters;
    parameters.reserve(query.size());
    for (const auto& [name, value] : query) {
        parameters.append({name, biliQueryValueText(value)});
    }
    return parameters;
}

// Keeps the session's Cookie (or a call's own) from leaving the site.
http::HttpInterceptor cookieGuard(BiliSiteHosts hosts) {
    http::HttpInterceptor guard;
    // `hosts` is captured by value because the callback outlives this function's parameter.
    guard.onRequest = [hosts](http::RequestOptions& options) {
        if (!hosts.mayCarryCookie(options.url())) {
            options.headers.remove(kCookie);
        }
    };
    return guard;
}

} // namespace

http::HttpHeaders biliDefaultHeaders(const BiliSiteHosts& hosts) {
    // Referer ends in a slash and Origin does not, the forms a browser sends from a site's root
    // page.
    return {
        {QStringLiteral("Accept"), QStringLiteral("application/json, text/plain, */*")},
        {QStringLiteral("Content-Type"), QStringLiteral("application/json")},
        {QStringLiteral("User-Agent"),
         QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, "
                        "like Gecko) Chrome/131.0.0.0 Safari/537.36")},
        {QStringLiteral("Referer"), hosts.web + QLatin1Char('/')},
        {QStringLiteral("Origin"), hosts.web},
    };
}

BiliClient::BiliClient(BiliSiteHosts hosts, LogPrint logPrint, std::chrono::milliseconds deadline)
    : m_hosts(std::move(hosts)) {
    http::BaseOptions options;
    // Reads m_hosts, as the parameter `hosts` has already been moved from.
    options.baseUrl = m_hosts.api;
    // The pauses and the deadline limit a request separately: with the default of 30 seconds,
    // three pauses of 14 seconds each stay under 15 but add up to 42, so the deadline ends the
    // request.
    options.timeouts = {15s, 15s, 15s, deadline};
    options.loopbackOnly = m_hosts.isOnThisMachine();
    options.responseType = http::ResponseType::json;
    options.headers = biliDefaultHeaders(m_hosts);
    m_client = std::make_unique<http::HttpClient>(std::move(options));
    // The guard first, so the log shows what is sent.
    m_client->addInterceptor(cookieGuard(m_hosts));
    m_client->addInterceptor(biliRequestLog(m_hosts, std::move(logPrint)));
    m_logger.i(QStringLiteral("Bilibili HTTP client initialised for ") + m_hosts.api);
}

QCoro::Task<http::HttpResponse> BiliClient::get(QString path, BiliQuery queryParameters,
                                                BiliRequestOptions options) {
    // The task is returned without being awaited here. That works because send() takes its
    // arguments by value, so they live in its own coroutine frame after get() has returned;
    // reference parameters would dangle.
    return send({.method = "GET", .path = std::move(path), .query = queryText(queryParameters)},
                std::move(options));
}

QCoro::Task<http::HttpResponse> BiliClient::post(QString path, http::HttpBody data,
                                                 BiliRequestOptions options) {
    return send({.method = "POST", .path = std::move(path), .body = std::move(data)},
                std::move(options));
}

QCoro::Task<http::HttpResponse> BiliClient::send(http::HttpRequest request,
                                                 BiliRequestOptions options) {
    // The call's headers go in first, so that an explicit contentType, set afterwards, wins over a
    // Content-Type among them.
    request.headers = options.headers;
    if (options.contentType) {
        request.headers.set(QStringLiteral("Content-Type"), *options.contentType);
    }
    request.responseType = options.responseType;
    co_return co_await m_client->request(std::move(request));
}

void BiliClient::setHeader(QString cookie) {
    m_client->setHeader(kCookie, std::move(cookie));
}

void BiliClient::removeHeader() {
    m_client->removeHeader(kCookie);
}

} // namespace varnette::app
