/*
 * Listens on a free port and answers requests from a script set up by the caller. Each accepted
 * socket gets a connection object, which calls back here to ask about stalls, record the request,
 * fetch an answer and ask about holds, in that order. Routes are matched by method and path
 * without the query. Answers come from the most specific source that has one: queued responses, a
 * handler, static content, the fallback and finally a 404.
 */
#include "tests/fakes/fake_http_server.h"

#include "tests/fakes/byte_range.h"
#include "tests/fakes/fake_http_connection.h"

#include <QTcpSocket>
#include <stdexcept>
#include <utility>

namespace varnette::fakes {

namespace {

// The match is exact and the path stays percent-encoded, so "GET /a%20b" and "GET /a b" are
// different routes.
QByteArray routeKey(const QByteArray& method, const QByteArray& path) {
    return method + ' ' + path;
}

} // namespace

FakeHttpServer::FakeHttpServer(QObject* parent)
    : FakeHttpServer(QHostAddress(QHostAddress::LocalHost), parent) {}

FakeHttpServer::FakeHttpServer(const QHostAddress& address, QObject* parent)
    : QObject(parent) {
    // Port 0 lets the system pick a free port, so several servers can run side by side.
    if (!m_server.listen(address, 0)) {
        throw std::runtime_error("the fake HTTP server cannot listen: " +
                                 m_server.errorString().toStdString());
    }
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (auto* socket = m_server.nextPendingConnection()) {
            // Not a leak: the connection makes itself a child of the socket and goes with it.
            new FakeHttpConnection(socket, this);
        }
    });
}

FakeHttpServer::~FakeHttpServer() = default;

QString FakeHttpServer::url(QStringView path) const {
    const auto slash = path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return QStringLiteral("http://%1:%2%3%4")
        .arg(m_server.serverAddress().toString())
        .arg(port())
        .arg(slash, path);
}

void FakeHttpServer::on(QByteArray method, QByteArray path, Handler handler) {
    // A second handler for the same route replaces the first, whereas enqueue() adds up.
    m_handlers.insert(routeKey(method, path), std::move(handler));
}

void FakeHttpServer::enqueue(QByteArray method, QByteArray path, FakeResponse response) {
    m_queues[routeKey(method, path)].append(std::move(response));
}

void FakeHttpServer::serveStatic(QByteArray path, QByteArray body, QByteArray contentType) {
    // Keyed by the path alone; answer() limits the method to GET and HEAD.
    m_statics.insert(std::move(path), {std::move(body), std::move(contentType)});
}

void FakeHttpServer::stallRequestBody(QByteArray method, QByteArray path) {
    m_stalled.append(routeKey(method, path));
}

void FakeHttpServer::setFallback(Handler handler) {
    m_fallback = std::move(handler);
}

void FakeHttpServer::hold(QByteArray method, QByteArray path) {
    m_held.append(routeKey(method, path));
}

void FakeHttpServer::releaseHeld() {
    // Cleared first, so requests that arrive from now on are answered directly. The kept answers
    // are moved out before any is sent, so the loop runs over a list that nothing else changes, in
    // order of arrival.
    m_held.clear();
    const QList<std::function<void()>> answers = std::exchange(m_heldAnswers, {});
    for (const auto& send : answers) {
        send();
    }
}

bool FakeHttpServer::stalls(const RecordedRequest& request) const {
    return m_stalled.contains(routeKey(request.method, request.path));
}

bool FakeHttpServer::holds(const RecordedRequest& request) const {
    return m_held.contains(routeKey(request.method, request.path));
}

void FakeHttpServer::keepHeld(std::function<void()> send) {
    m_heldAnswers.append(std::move(send));
}

// Runs before answer(), so a handler that looks at the recorded requests finds its own among them.
void FakeHttpServer::record(const RecordedRequest& request) {
    m_requests.append(request);
}

FakeResponse FakeHttpServer::answer(const RecordedRequest& request) {
    const auto key = routeKey(request.method, request.path);
    // A queue that has run empty stays in the map, hence the second check; the request then falls
    // through to the handler or what follows.
    if (auto queue = m_queues.find(key); queue != m_queues.end() && !queue->isEmpty()) {
        return queue->takeFirst();
    }
    if (const auto handler = m_handlers.constFind(key); handler != m_handlers.constEnd()) {
        return (*handler)(request);
    }
    const auto content = m_statics.constFind(request.path);
    if (content != m_statics.constEnd() && (request.method == "GET" || request.method == "HEAD")) {
        return staticAnswer(*content, request);
    }
    if (m_fallback) {
        return m_fallback(request);
    }
    return FakeResponse::text("no route for " + key + '\n', 404);
}

// A HEAD request gets the body here as well; the connection leaves it out but uses its size for
// Content-Length.
FakeResponse FakeHttpServer::staticAnswer(const StaticBody& content,
                                          const RecordedRequest& request) const {
    const auto size = content.body.size();
    const auto range = parseByteRange(request.header("Range"), size);
    if (!range) {
        return FakeResponse::text(content.body, 200, content.contentType)
            .withHeader("Accept-Ranges", "bytes");
    }
    if (std::holds_alternative<UnsatisfiableRange>(*range)) {
        return FakeResponse::text({}, 416, content.contentType)
            .withHeader("Content-Range", "bytes */" + QByteArray::number(size));
    }
    const auto part = std::get<ByteRange>(*range);
    // Both positions are inclusive, so the length needs the extra 1: 0 to 3 of 10 bytes sends 4
    // bytes with "bytes 0-3/10".
    return FakeResponse::text(content.body.mid(part.first, part.last - part.first + 1), 206,
                              content.contentType)
        .withHeader("Accept-Ranges", "bytes")
        .withHeader("Content-Range", "bytes " + QByteArray::number(part.first) + '-' +
                                         QByteArray::number(part.last) + '/' +
                                         QByteArray::number(size));
}

} // namespace varnette::fakes
