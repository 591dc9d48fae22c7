#pragma once

#include "tests/fakes/fake_http_records.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>

namespace varnette::fakes {

class FakeHttpConnection;

// An HTTP/1.1 server on 127.0.0.1 and a free port for tests. It records every request and
// answers from a script, per method and path (the path as sent, without its query): first
// the queued responses in order, then the handler, then a static body, then the fallback
// (404 unless set).
// Connections stay open between requests (keep-alive, Content-Length).
class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<FakeResponse(const RecordedRequest&)>;

    // Throws std::runtime_error when it cannot listen.
    explicit FakeHttpServer(QObject* parent = nullptr);
    // The same on another loopback address, such as 127.0.0.2: another host to a client.
    explicit FakeHttpServer(const QHostAddress& address, QObject* parent = nullptr);
    ~FakeHttpServer() override;

    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:PORT" (or its own address) followed by the path (a "/" is put in front
    // when missing).
    QString url(QStringView path = u"/") const;

    void on(QByteArray method, QByteArray path, Handler handler);
    void enqueue(QByteArray method, QByteArray path, FakeResponse response);
    // GET and HEAD of `path` answer with the body; a single Range gets 206 with that part
    // (416 when it lies outside the body).
    void serveStatic(QByteArray path, QByteArray body,
                     QByteArray contentType = "application/octet-stream");
    // Requests to this route are recorded once their headers are in; then the server stops
    // reading the body, so the upload stalls, and never answers.
    void stallRequestBody(QByteArray method, QByteArray path);
    // Answers every request that no route takes.
    void setFallback(Handler handler);
    // Requests to this route are recorded and their answers chosen as they come, but sent only
    // on releaseHeld(), so that a test can see what a client asks for while one waits.
    void hold(QByteArray method, QByteArray path);
    // Sends the held answers, and answers every route at once from then on.
    void releaseHeld();

    const QList<RecordedRequest>& requests() const { return m_requests; }

private:
    friend class FakeHttpConnection;

    struct StaticBody {
        QByteArray body;
        QByteArray contentType;
    };

    bool stalls(const RecordedRequest& request) const;
    bool holds(const RecordedRequest& request) const;
    void keepHeld(std::function<void()> send);
    void record(const RecordedRequest& request);
    FakeResponse answer(const RecordedRequest& request);
    FakeResponse staticAnswer(const StaticBody& content, const RecordedRequest& request) const;

    QList<RecordedRequest> m_requests;
    QHash<QByteArray, QList<FakeResponse>> m_queues;
    QHash<QByteArray, Handler> m_handlers;
    QHash<QByteArray, StaticBody> m_statics;
    QList<QByteArray> m_stalled;
    QList<QByteArray> m_held;
    QList<std::function<void()>> m_heldAnswers;
    Handler m_fallback;
    // Last, so that its connections go first when the server is destroyed.
    QTcpServer m_server;
};

} // namespace varnette::fakes
