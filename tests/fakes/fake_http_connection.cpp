/*
 * Runs one client connection as a small state machine over a byte buffer. Arriving bytes are
 * appended, one request at a time is cut off the front, and the server decides whether it is
 * stalled, answered or held. Answers are written from timers, so a request is usually still in
 * progress when the parser returns. The busy flag keeps later requests in the buffer until the
 * answer is finished, and the stalled flag ends reading for good.
 */
#include "tests/fakes/fake_http_connection.h"

#include "tests/fakes/fake_http_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace varnette::fakes {

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 207:
        return "Multi-Status";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 412:
        return "Precondition Failed";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    // A scripted status outside the list still gets a complete status line.
    default:
        return "Status";
    }
}

// Plus signs are replaced before the percent decoding, so that an encoded plus survives: "a+b%2Bc"
// becomes "a b+c".
QString decodeComponent(QByteArray raw) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(raw.replace('+', ' ')));
}

// Empty pairs are dropped, and only the first equals sign splits: "a=1&&b&c=x=y" gives a with "1",
// b with an empty value and c with "x=y".
QList<QueryItem> parseQuery(const QByteArray& rawQuery) {
    QList<QueryItem> items;
    for (const auto& pair : rawQuery.split('&')) {
        if (pair.isEmpty()) {
            continue;
        }
        const auto equals = pair.indexOf('=');
        const auto rawName = equals < 0 ? pair : pair.left(equals);
        const auto rawValue = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        items.append({rawName, rawValue, decodeComponent(rawName), decodeComponent(rawValue)});
    }
    return items;
}

bool hasHeader(const RawHeaders& headers, QByteArrayView name) {
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

FakeHttpConnection::FakeHttpConnection(QTcpSocket* socket, FakeHttpServer* server)
    : QObject(socket)
    , m_socket(socket)
    , m_server(server) {
    connect(socket, &QTcpSocket::readyRead, this, &FakeHttpConnection::readIncoming);
    // The connection is a child of the socket, so this deletes both, and pending timers that have
    // the connection as context never fire.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Bytes that came before readyRead was connected have had no signal here, so they are fetched
    // at once.
    readIncoming();
}

void FakeHttpConnection::readIncoming() {
    // Leaving the bytes in the socket is what lets its limited read buffer fill up after a stall.
    if (m_stalled) {
        return;
    }
    m_buffer += m_socket->readAll();
    // One read may bring several requests. The loop stops as soon as one of them is being
    // answered, and finishResponse() starts it again.
    while (!m_busy && !m_stalled && takeRequest()) {
    }
}

bool FakeHttpConnection::takeRequest() {
    const auto headEnd = m_buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return false;
    }
    // Splitting at the line feed leaves a carriage return on each line, which the trimming below
    // removes.
    const auto lines = m_buffer.left(headEnd).split('\n');
    const auto requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        fail(400);
        return false;
    }
    RecordedRequest request;
    request.method = requestLine[0];
    const auto& target = requestLine[1];
    const auto questionMark = target.indexOf('?');
    request.path = questionMark < 0 ? target : target.left(questionMark);
    request.rawQuery = questionMark < 0 ? QByteArray() : target.mid(questionMark + 1);
    request.query = parseQuery(request.rawQuery);
    for (const auto& line : lines.mid(1)) {
        const auto colon = line.indexOf(':');
        if (colon > 0) {
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
    }
    if (request.header("Transfer-Encoding")) {
        fail(501); // request bodies come with Content-Length only
        return false;
    }
    const auto bodyStart = headEnd + 4;
    const auto length = request.header("Content-Length").value_or("0").toLongLong();
    // Checked before the body is complete, since a stalled body may never arrive in full. What is
    // recorded is the part of the body received so far.
    if (m_server->stalls(request)) {
        request.body = m_buffer.mid(bodyStart, length);
        m_server->record(request);
        m_stalled = true;
        m_buffer.clear();
        // Qt stops taking data from the kernel once this buffer is full; the sender's
        // window then closes.
        m_socket->setReadBufferSize(1);
        return false;
    }
    // Nothing has been removed or recorded yet, so the next read parses the same head again with
    // more data behind it.
    if (m_buffer.size() - bodyStart < length) {
        return false;
    }
    request.body = m_buffer.mid(bodyStart, length);
    // Only this request is removed; bytes of a following one stay for the next round.
    m_buffer.remove(0, bodyStart + length);
    m_server->record(request);
    const bool close =
        request.header("Connection").value_or("").compare("close", Qt::CaseInsensitive) == 0;
    const bool headOnly = request.method == "HEAD";
    // The answer is chosen before the hold is looked at, so a queued answer is used up when the
    // request arrives and not when it is released.
    FakeResponse response = m_server->answer(request);
    if (m_server->holds(request)) {
        m_busy = true;
        // The client may disconnect before the release, which deletes this object; the guarded
        // pointer then turns the answer into nothing.
        m_server->keepHeld([self = QPointer(this), response, headOnly, close] {
            if (self) {
                self->respond(response, headOnly, close);
            }
        });
        return true;
    }
    respond(response, headOnly, close);
    return true;
}

void FakeHttpConnection::respond(const FakeResponse& response, bool headOnly, bool closeAfter) {
    m_busy = true;
    // The busy flag stays set, so later requests on this connection are buffered but neither
    // recorded nor answered.
    if (response.neverAnswer) {
        return;
    }
    // The response is captured by value because the caller's object is gone when the timer fires.
    // Even a zero delay goes through the event loop.
    QTimer::singleShot(response.headerDelay, this, [this, response, headOnly, closeAfter] {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                          reasonPhrase(response.status) + "\r\n";
        for (const auto& [name, value] : response.headers) {
            head += name + ": " + value + "\r\n";
        }
        if (!hasHeader(response.headers, "Content-Length")) {
            // Taken from the full body before it is dropped or cut. A HEAD answer thus states the
            // size a GET would have, and a body of 100 bytes cut at 30 still announces 100.
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        }
        head += "\r\n";
        QByteArray body = headOnly ? QByteArray() : response.body;
        const bool truncated = response.closeAfterBodyBytes.has_value() && !headOnly;
        if (truncated) {
            body.truncate(*response.closeAfterBodyBytes);
        }
        if (response.chunkSize <= 0 || body.size() <= response.chunkSize) {
            m_socket->write(head + body);
            finishResponse(closeAfter || truncated);
            return;
        }
        // With 10 body bytes and a chunk size of 4, the head leaves with 4 bytes, and 4 and 2
        // follow.
        m_socket->write(head + body.left(response.chunkSize));
        writeChunks(body.mid(response.chunkSize), response, closeAfter || truncated);
    });
}

// Expects a positive chunk size and a rest that is not empty. Each timer writes one piece and
// passes on the remainder, and the last one finishes the response.
void FakeHttpConnection::writeChunks(QByteArray rest, const FakeResponse& response,
                                     bool closeAfter) {
    QTimer::singleShot(response.chunkDelay, this, [this, rest, response, closeAfter] {
        m_socket->write(rest.left(response.chunkSize));
        if (rest.size() > response.chunkSize) {
            writeChunks(rest.mid(response.chunkSize), response, closeAfter);
        } else {
            finishResponse(closeAfter);
        }
    });
}

void FakeHttpConnection::finishResponse(bool close) {
    if (close) {
        // The socket still sends what was written before it closes. The busy flag stays set, so no
        // further request is taken.
        m_socket->disconnectFromHost();
        return;
    }
    m_busy = false;
    // A request that is already buffered may bring no new readyRead, so reading is started again
    // from the event loop, outside the current call.
    QTimer::singleShot(0, this, &FakeHttpConnection::readIncoming);
}

// After a bad head the start of the next request is unknown, so the connection answers once,
// ignores further input and closes. The request is not recorded.
void FakeHttpConnection::fail(int status) {
    m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) +
                    "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    m_stalled = true;
    m_socket->disconnectFromHost();
}

} // namespace varnette::fakes
