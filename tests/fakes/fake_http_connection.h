#pragma once

#include "tests/fakes/fake_http_records.h"

#include <QByteArray>
#include <QObject>

class QTcpSocket;

namespace varnette::fakes {

class FakeHttpServer;

// One client connection of the fake server: reads requests one after another, answers each
// by the server's script, and keeps the connection open unless told otherwise.
class FakeHttpConnection : public QObject {
    Q_OBJECT
public:
    // Lives as a child of the socket.
    FakeHttpConnection(QTcpSocket* socket, FakeHttpServer* server);

private:
    void readIncoming();
    // Handles one complete request from the buffer; false when none is complete yet.
    bool takeRequest();
    void respond(const FakeResponse& response, bool headOnly, bool closeAfter);
    void writeChunks(QByteArray rest, const FakeResponse& response, bool closeAfter);
    void finishResponse(bool close);
    void fail(int status);

    QTcpSocket* m_socket;
    FakeHttpServer* m_server;
    QByteArray m_buffer;
    bool m_busy = false;
    bool m_stalled = false;
};

} // namespace varnette::fakes
