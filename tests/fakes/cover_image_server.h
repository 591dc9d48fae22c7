#pragma once

// A loopback image server with a cover of its own for every item number, on a thread of its
// own so that it answers while the caller's thread waits or measures. The covers cycle through
// JPEG and PNG at 480 by 270 and 1,280 by 720; every address serves different bytes, so no
// cache, by address or by content, takes one cover for another.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>

namespace varnette::fakes {

class FakeHttpServer;

class CoverImageServer {
public:
    // Encodes the pictures before it listens; throws std::runtime_error when it cannot listen.
    CoverImageServer();
    ~CoverImageServer();

    // The address of item `n`'s cover ("http://127.0.0.1:PORT/cover/N.jpg" or ".png").
    QString coverUrl(int n) const;
    // The covers served so far.
    int served() const;

    // The bytes of item `n`'s cover, as served.
    QByteArray coverBytes(int n) const;

private:
    struct Pictures;

    std::shared_ptr<const Pictures> m_pictures;
    QThread m_thread;
    // Lives on the thread: what is asked of the server runs there.
    QObject m_context;
    FakeHttpServer* m_server = nullptr;
    quint16 m_port = 0;
};

} // namespace varnette::fakes
