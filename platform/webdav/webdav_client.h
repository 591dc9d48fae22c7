#pragma once

#include "platform/http/http_client.h"
#include "platform/http/http_timeouts.h"
#include "platform/webdav/webdav_entry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::webdav {

struct WebDavOptions {
    // http or https, without user-info; paths of the operations are below its path.
    QUrl baseUrl;
    QString username;
    QString password;
    http::HttpTimeouts timeouts;
    // The largest file `read` takes; listings and other answers keep the HTTP client's
    // default for text answers.
    qint64 maxFileBytes = kDefaultMaxFileBytes;
    // How long one request may take in all, besides the pause time-outs, so that a server that
    // trickles its answer still ends it: a listing, a folder's creation or a deletion, and a
    // file's transfer (up to `maxFileBytes`, so longer).
    std::chrono::milliseconds answerDeadline{60'000};
    std::chrono::milliseconds fileDeadline{600'000};

    static constexpr qint64 kDefaultMaxFileBytes = qint64(256) << 20;
};

// A WebDAV client over the project's HTTP client: PROPFIND, MKCOL, GET, PUT, DELETE with
// Basic authentication. Credentials go out only after the server asked for them (a 401 with
// a Basic challenge), and only to the base address's origin: a redirect elsewhere is refused,
// never followed. Paths are below the base address ("/backups/a.json"); a path with "." or
// ".." segments is refused before any request. Every failure is a WebDavError.
class WebDavClient {
public:
    explicit WebDavClient(WebDavOptions options);
    ~WebDavClient();

    // PROPFIND of the base address itself.
    QCoro::Task<void> ping();
    // MKCOL of every missing folder on the way; an existing folder is fine.
    QCoro::Task<void> makeDirectories(QString path);
    // The folder's direct members (the folder itself left out).
    QCoro::Task<QList<WebDavEntry>> readDirectory(QString path);
    QCoro::Task<QByteArray> read(QString path);
    // Replaces a file of that name.
    QCoro::Task<void> write(QString path, QByteArray data);
    QCoro::Task<void> remove(QString path);

    // The client's options and connection, shared by its running operations.
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace varnette::webdav
