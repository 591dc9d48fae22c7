#pragma once

#include "platform/http/base_options.h"
#include "platform/http/http_body.h"
#include "platform/http/http_exception.h"
#include "platform/http/http_interceptor.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

#include <QList>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace varnette::http {

// The one HTTP client of the program, over QNetworkAccessManager: base options, per-request
// options, interceptors, three time-outs, no cookie jar, redirects followed here so that
// credentials stay with their host. Requests in flight keep what they need, so the client
// may be destroyed while they run; changes to its options affect later requests only.
class HttpClient {
public:
    explicit HttpClient(BaseOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const BaseOptions& options() const { return m_options; }
    void setOptions(BaseOptions options) { m_options = std::move(options); }
    // Sets or removes one base header (any letter case of the name).
    void setHeader(QString name, QString value);
    void removeHeader(QStringView name);

    void addInterceptor(HttpInterceptor interceptor);

    // Fails with HttpException: the time-outs, a failed connection, a cancellation, and
    // badResponse for a status outside 200 to 299 unless any status is accepted.
    QCoro::Task<HttpResponse> request(HttpRequest request);
    QCoro::Task<HttpResponse> get(QString path, QueryParameters query = {});
    QCoro::Task<HttpResponse> post(QString path, HttpBody body);

private:
    BaseOptions m_options;
    QList<HttpInterceptor> m_interceptors;
    std::shared_ptr<QNetworkAccessManager> m_manager;
};

} // namespace varnette::http
