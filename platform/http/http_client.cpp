/*
 * Runs a request from resolved options to an accepted response or an HttpException. The client
 * merges its base options with the request, lets the request interceptors see the result, and
 * hands copies to free coroutines that never touch the client again. One coroutine loops over
 * redirects, sending each hop through the exchange and carrying a single deadline; the one around
 * it judges the final status and calls the response or error interceptors.
 */
#include "platform/http/http_client.h"

#include "platform/http/http_exchange.h"
#include "platform/http/no_cookie_jar.h"
#include "platform/http/request_hop.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>

namespace varnette::http {

namespace {

// Servers may leave out the reason phrase: gives "404 Not Found" with one and "404" without.
QString statusText(const HttpResponse& response) {
    return response.statusMessage.isEmpty()
               ? QString::number(response.status)
               : QStringLiteral("%1 %2").arg(response.status).arg(response.statusMessage);
}

bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

// Only a literal address passes, since setAddress parses text and looks up no names; a host of
// "localhost" is therefore refused.
bool isLoopbackAddress(const QUrl& url) {
    QHostAddress address;
    return address.setAddress(url.host()) && address.isLoopback();
}

// A first address off this machine under `loopbackOnly`; a redirect's is refused below.
void checkLoopbackOnly(const RequestOptions& options, const QUrl& url) {
    if (options.loopbackOnly && !isLoopbackAddress(url)) {
        throw HttpException(HttpErrorKind::connectionError,
                            QStringLiteral("%1 is not a loopback address; this client sends "
                                           "nothing off this machine.")
                                .arg(url.host()),
                            options);
    }
}

// The parameters are taken by value because the coroutine outlives the call that starts it.
QCoro::Task<HttpResponse> followRedirects(std::shared_ptr<QNetworkAccessManager> manager,
                                          RequestOptions options) {
    RequestHop hop{options.url(), options.method, options.body.encoded(), options.headers};
    checkLoopbackOnly(options, hop.url);
    // Created before the loop so that all hops share one time budget. A total of zero or less
    // means no limit.
    const auto deadline = options.timeouts.total.count() > 0
                              ? QDeadlineTimer(options.timeouts.total, Qt::PreciseTimer)
                              : QDeadlineTimer(QDeadlineTimer::Forever);
    QList<RedirectRecord> redirects;
    for (;;) {
        auto response = co_await exchange(manager, hop, options, deadline);
        const auto location = response.header(u"Location");
        // Any of these ends the loop with the response as it is. A 302 without a Location
        // therefore comes back as an ordinary answer, and the caller rejects it unless any status
        // is accepted.
        if (!options.followRedirects || !isRedirectStatus(response.status) || !location) {
            response.redirects = redirects;
            co_return response;
        }
        // A relative Location is resolved against the current hop, not the first address: from the
        // path /a/b, "c" leads to /a/c.
        const auto target =
            hop.url.resolved(QUrl::fromEncoded(location->toLatin1(), QUrl::TolerantMode));
        auto refusal = redirectRefusal(hop.url, target);
        if (refusal.isEmpty() && options.loopbackOnly && !isLoopbackAddress(target)) {
            refusal = QStringLiteral("The server redirected off this machine (%1); the redirect "
                                     "was not followed.")
                          .arg(target.host());
        }
        // The list holds the redirects already followed. With a limit of 5, the fifth redirect
        // finds 4 entries and passes, and the sixth finds 5 and is refused.
        if (refusal.isEmpty() && redirects.size() >= options.maxRedirects) {
            refusal = QStringLiteral("The server redirected more than %1 times.")
                          .arg(options.maxRedirects);
        }
        if (!refusal.isEmpty()) {
            response.redirects = redirects;
            throw HttpException(HttpErrorKind::badResponse,
                                hop.url.host() + QStringLiteral(": ") + refusal, options, response);
        }
        // The hop is replaced before the record is made, so the record pairs the status that
        // caused the redirect with the method and address used next.
        hop = nextHop(hop, response.status, target, options.dropHeadersOnCrossHostRedirect);
        redirects.append({response.status, hop.method, target});
    }
}

QCoro::Task<HttpResponse> run(std::shared_ptr<QNetworkAccessManager> manager,
                              QList<HttpInterceptor> interceptors, RequestOptions options) {
    try {
        auto response = co_await followRedirects(manager, options);
        // Checked inside the try block, so that the error interceptors also hear of a rejected
        // status, and before the loop below, so that response interceptors see only accepted
        // answers.
        if (!options.acceptAnyStatus && !isSuccess(response.status)) {
            throw HttpException(
                HttpErrorKind::badResponse,
                QStringLiteral("%1 answered %2.").arg(options.url().host(), statusText(response)),
                options, response);
        }
        for (const auto& interceptor : interceptors) {
            if (interceptor.onResponse) {
                interceptor.onResponse(response);
            }
        }
        co_return response;
    } catch (const HttpException& error) {
        for (const auto& interceptor : interceptors) {
            if (interceptor.onError) {
                interceptor.onError(error);
            }
        }
        // Rethrows the same exception: an error interceptor can observe a failure but not turn it
        // into a success by returning.
        throw;
    }
}

} // namespace

HttpClient::HttpClient(BaseOptions options)
    : m_options(std::move(options))
    , m_manager(std::make_shared<QNetworkAccessManager>()) {
    // The manager takes ownership of the jar, so nothing here deletes it.
    m_manager->setCookieJar(new NoCookieJar(m_manager.get()));
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpClient::~HttpClient() = default;

void HttpClient::setHeader(QString name, QString value) {
    m_options.headers.set(std::move(name), std::move(value));
}

void HttpClient::removeHeader(QStringView name) {
    m_options.headers.remove(name);
}

void HttpClient::addInterceptor(HttpInterceptor interceptor) {
    m_interceptors.append(std::move(interceptor));
}

QCoro::Task<HttpResponse> HttpClient::request(HttpRequest request) {
    auto options = RequestOptions::resolve(m_options, request);
    // Copies: the client may change or go away while the request is in flight.
    auto interceptors = m_interceptors;
    auto manager = m_manager;
    // Runs before the try block in run, so an exception thrown by a request interceptor goes
    // straight to the caller without reaching onError.
    for (const auto& interceptor : interceptors) {
        if (interceptor.onRequest) {
            interceptor.onRequest(options);
        }
    }
    co_return co_await run(std::move(manager), std::move(interceptors), std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, QueryParameters query) {
    return request({.method = "GET", .path = std::move(path), .query = std::move(query)});
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, HttpBody body) {
    return request({.method = "POST", .path = std::move(path), .body = std::move(body)});
}

} // namespace varnette::http
