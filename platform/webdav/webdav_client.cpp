/*
 * Runs the WebDAV operations as coroutines that all pass through webDavSend, which sends a request
 * and repeats it after a Basic challenge or a redirect within the base address's origin.
 * Shared::addressOf checks and joins a path before it is sent; webDavPropfind asks for properties,
 * and makeDirectories and readDirectory hand its answer to parseMultistatus. Each operation holds
 * its own shared_ptr to Shared, so it can finish after the WebDavClient is gone. The challenged
 * flag lives there too: once one operation has met the challenge, later requests of all of them
 * carry the credentials from the start.
 */
#include "platform/webdav/webdav_client.h"

#include "platform/webdav/webdav_error.h"
#include "platform/webdav/webdav_multistatus.h"
#include "platform/webdav/webdav_origin.h"

#include <QStringList>
#include <exception>
#include <utility>

namespace varnette::webdav {

namespace {

constexpr int kWebDavMaxRedirects = 5;

// These three properties are the ones parseMultistatus reads, so the two must change together.
const QByteArray kPropfindBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/><d:getcontentlength/>"
    "<d:getlastmodified/></d:prop></d:propfind>";

// 300 and 304 are left out: they name no single new address to go to, and end in the status check
// instead.
bool isWebDavRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A server may offer several schemes in separate headers, so each value is looked at, and scheme
// names compare without regard to case.
bool hasBasicChallenge(const http::HttpResponse& response) {
    for (const QString& value : response.headerValues(u"WWW-Authenticate")) {
        if (value.trimmed().startsWith(QLatin1String("Basic"), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// HTTP/2 answers carry no reason phrase; the text is then "404" alone rather than "404 Not Found".
QString webDavStatusText(const http::HttpResponse& response) {
    return response.statusMessage.isEmpty()
               ? QString::number(response.status)
               : QStringLiteral("%1 %2").arg(response.status).arg(response.statusMessage);
}

} // namespace

struct WebDavClient::Shared {
    WebDavOptions options;
    http::HttpClient client;
    // Set once the server has asked for them: from then on this client sends them at once.
    bool challenged = false;

    // The client's initializer reads options, not given, which has been moved from by then;
    // options must therefore stay declared before client. Any status is accepted and redirects are
    // not followed because webDavSend judges both itself.
    explicit Shared(WebDavOptions given)
        : options(std::move(given))
        , client(http::BaseOptions{.timeouts = options.timeouts,
                                   .responseType = http::ResponseType::bytes,
                                   .acceptAnyStatus = true,
                                   .followRedirects = false}) {}

    QUrl addressOf(const QString& path) const {
        if (!path.isEmpty() && path != QLatin1String("/") && !isPlainRelativePath(path)) {
            throw WebDavError(QStringLiteral("Refused the remote path \"%1\".").arg(path));
        }
        // Paths are joined in decoded form and encoded again by QUrl, so a "%" in a file name is
        // sent as "%25". With the base path "/dav/", "/a.json" becomes "/dav/a.json"; an empty
        // path or "/" stands for the base itself.
        QUrl url = options.baseUrl;
        QString basePath = url.path(QUrl::FullyDecoded);
        while (basePath.endsWith(QLatin1Char('/'))) {
            basePath.chop(1);
        }
        url.setPath(basePath + (path == QLatin1String("/") ? QString() : path), QUrl::DecodedMode);
        if (url.path().isEmpty()) {
            url.setPath(QStringLiteral("/"));
        }
        return url;
    }

    QString authorization() const {
        // The name and password are joined as UTF-8 before encoding: "a" and "b" give "a:b", sent
        // as "YTpi".
        const QByteArray pair = (options.username + QLatin1Char(':') + options.password).toUtf8();
        return QStringLiteral("Basic ") + QString::fromLatin1(pair.toBase64());
    }
};

WebDavClient::WebDavClient(WebDavOptions options)
    : m_shared(std::make_shared<Shared>(std::move(options))) {
    // User-info in the address would be part of every request's URL, and so go out before any
    // challenge.
    if (!m_shared->options.baseUrl.userInfo().isEmpty()) {
        throw WebDavError(QStringLiteral("A WebDAV address must not hold credentials."));
    }
}

WebDavClient::~WebDavClient() = default;

namespace {

// One operation: the challenge, same-origin redirects, and the status check.
QCoro::Task<http::HttpResponse>
webDavSend(std::shared_ptr<WebDavClient::Shared> shared, QByteArray method, QUrl url,
           QByteArray body, http::HttpHeaders headers, QList<int> accepted,
           qint64 maxBodyBytes = http::BaseOptions::kDefaultMaxBodyBytes, bool isFile = false) {
    const QUrl origin = shared->options.baseUrl;
    // Each turn sends one request with the same method, headers and body; hop counts the redirects
    // followed so far.
    for (int hop = 0;; ++hop) {
        http::HttpRequest request;
        request.method = method;
        request.path = url.toString(QUrl::FullyEncoded);
        request.headers = headers;
        request.maxBodyBytes = maxBodyBytes;
        request.totalTimeout =
            isFile ? shared->options.fileDeadline : shared->options.answerDeadline;
        // A null array means no body at all, while an empty one is a body of zero length; write
        // depends on the difference.
        if (!body.isNull()) {
            request.body = http::HttpBody::bytes(body);
        }
        if (shared->challenged) {
            request.headers.set(QStringLiteral("Authorization"), shared->authorization());
        }
        http::HttpResponse response;
        try {
            response = co_await shared->client.request(request);
        } catch (const http::HttpException& error) {
            // Callers then have one error type to catch, whether the network or the server failed.
            throw WebDavError(error.message());
        }
        // Retried only while the flag is unset, so wrong credentials end in the status check's
        // error instead of a loop. The decrement cancels the loop's increment, and the repeat does
        // not use up a redirect.
        if (response.status == 401 && !shared->challenged && hasBasicChallenge(response)) {
            shared->challenged = true;
            --hop;
            continue;
        }
        if (isWebDavRedirect(response.status)) {
            // Location may be relative, so it is resolved against the address just asked, but the
            // origin is compared with the base address on each hop. The credentials go along on
            // the next turn, hence the check comes before url is replaced.
            const auto location = response.header(u"Location");
            const QUrl target =
                location ? url.resolved(QUrl::fromEncoded(location->toLatin1(), QUrl::StrictMode))
                         : QUrl();
            if (!location || !target.isValid() || !sameOrigin(origin, target) ||
                !target.userInfo().isEmpty()) {
                throw WebDavError(
                    QStringLiteral("%1 %2: the server redirected to another address, not followed.")
                        .arg(QString::fromLatin1(method), url.path()));
            }
            // Requests at hop 0 to 4 may each be redirected; a redirect of the one at hop 5, the
            // sixth, throws.
            if (hop >= kWebDavMaxRedirects) {
                throw WebDavError(QStringLiteral("%1 %2: the server redirected more than %3 times.")
                                      .arg(QString::fromLatin1(method), url.path())
                                      .arg(kWebDavMaxRedirects));
            }
            url = target;
            continue;
        }
        // An empty list stands for any 2xx, while a filled one is exact: a 200 to PROPFIND, which
        // takes only 207, is an error.
        if (!accepted.contains(response.status) &&
            !(accepted.isEmpty() && response.status >= 200 && response.status <= 299)) {
            throw WebDavError(
                QStringLiteral("%1 %2: the server answered %3.")
                    .arg(QString::fromLatin1(method), url.path(), webDavStatusText(response)));
        }
        co_return response;
    }
}

// Depth "0" asks about the resource alone, "1" about its direct members as well.
QCoro::Task<http::HttpResponse> webDavPropfind(std::shared_ptr<WebDavClient::Shared> shared,
                                               QUrl url, QString depth) {
    http::HttpHeaders headers{
        {QStringLiteral("Depth"), depth},
        {QStringLiteral("Content-Type"), QStringLiteral("application/xml; charset=utf-8")}};
    const QList<int> accepted{207};
    co_return co_await webDavSend(shared, QByteArray("PROPFIND"), url, kPropfindBody, headers,
                                  accepted);
}

} // namespace

QCoro::Task<void> WebDavClient::ping() {
    const auto shared = m_shared;
    // The 207 status is enough; the body is not parsed.
    co_await webDavPropfind(shared, shared->addressOf(QStringLiteral("/")), QStringLiteral("0"));
}

QCoro::Task<void> WebDavClient::makeDirectories(QString path) {
    const auto shared = m_shared;
    // Checks the whole path up front, so that a bad segment near its end throws before the folders
    // ahead of it are created.
    const QUrl full = shared->addressOf(path);
    QString prefix;
    const http::HttpHeaders noHeaders;
    // 405: something is there already.
    const QList<int> created{201, 405};
    // MKCOL does not create parents, so the folders are made from the top down: "/a/b" asks for
    // "/a/" and then "/a/b/".
    for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        prefix += QLatin1Char('/') + segment;
        QUrl url = shared->addressOf(prefix);
        url.setPath(url.path(QUrl::FullyDecoded) + QLatin1Char('/'), QUrl::DecodedMode);
        const http::HttpResponse response =
            co_await webDavSend(shared, QByteArray("MKCOL"), url, QByteArray(), noHeaders, created);
        if (response.status == 201) {
            continue;
        }
        // It must be a folder.
        const http::HttpResponse found = co_await webDavPropfind(shared, url, QStringLiteral("0"));
        // The listing is read relative to the parent, because parseMultistatus leaves out the
        // folder it is given. For "/a/b" the parent is "/a", and "/a/b" stays in as an entry whose
        // type can be checked.
        const WebDavListing listing = parseMultistatus(found.body, shared->options.baseUrl,
                                                       prefix.section(QLatin1Char('/'), 0, -2));
        bool isFolder = listing.entries.isEmpty() || listing.entries.first().isDirectory;
        if (!isFolder) {
            throw WebDavError(
                QStringLiteral("MKCOL %1: a file of that name is in the way.").arg(url.path()));
        }
    }
    Q_UNUSED(full);
}

QCoro::Task<QList<WebDavEntry>> WebDavClient::readDirectory(QString path) {
    const auto shared = m_shared;
    QUrl url = shared->addressOf(path);
    url.setPath(url.path(QUrl::FullyDecoded) + QLatin1Char('/'), QUrl::DecodedMode);
    const http::HttpResponse response = co_await webDavPropfind(shared, url, QStringLiteral("1"));
    co_return parseMultistatus(response.body, shared->options.baseUrl, path).entries;
}

QCoro::Task<QByteArray> WebDavClient::read(QString path) {
    const auto shared = m_shared;
    const http::HttpHeaders noHeaders;
    const QList<int> accepted{200};
    // Any status but 200 throws, a partial 206 included, so a returned body is the answer to the
    // whole file's request. The size limit is the configured one instead of the HTTP client's
    // default.
    const http::HttpResponse response =
        co_await webDavSend(shared, QByteArray("GET"), shared->addressOf(path), QByteArray(),
                            noHeaders, accepted, shared->options.maxFileBytes, true);
    co_return response.body;
}

QCoro::Task<void> WebDavClient::write(QString path, QByteArray data) {
    const auto shared = m_shared;
    http::HttpHeaders headers{
        {QStringLiteral("Content-Type"), QStringLiteral("application/octet-stream")}};
    // Without this a null array would send a PUT with no body; an empty file needs an empty one.
    if (data.isNull()) {
        data = QByteArray("");
    }
    const QList<int> accepted{200, 201, 204};
    co_await webDavSend(shared, QByteArray("PUT"), shared->addressOf(path), data, headers, accepted,
                        http::BaseOptions::kDefaultMaxBodyBytes, true);
}

QCoro::Task<void> WebDavClient::remove(QString path) {
    const auto shared = m_shared;
    const http::HttpHeaders noHeaders;
    // A 207 to DELETE reports members that could not be deleted, so it is an error here, as is a
    // 404 for a file already gone.
    const QList<int> accepted{200, 204};
    co_await webDavSend(shared, QByteArray("DELETE"), shared->addressOf(path), QByteArray(),
                        noHeaders, accepted);
}

} // namespace varnette::webdav
