#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace varnette::audio {

// Request headers of a remote source: name and value, in the order they are sent.
using AudioHeaders = QList<QPair<QString, QString>>;

// The checks a source passes before it reaches libmpv. libmpv reads many address forms of its
// own (protocol prefixes, "file:", "-" for standard input), so only plain http(s) addresses
// and plain file paths get through. Each throws AudioSourceRefusedError.

// An http or https address with a host.
void checkRemoteAddress(const QUrl& address);
// A file path that does not look like an address; answers it made absolute.
QString checkFilePath(const QString& path);
// No name or value with CR, LF or NUL: each header must stay one header line.
void checkHeaders(const AudioHeaders& headers);

// The headers but the Cookie as libmpv's "http-header-fields" entries: "Name: value". libmpv
// sends those fields with every request of the stream, to whichever host a redirect names.
QList<QByteArray> headerFieldLines(const AudioHeaders& headers);

// The Cookie among the headers as FFmpeg's "cookies" option takes it: one Set-Cookie line per
// pair, with the domain of `address`'s host, so that the HTTP layer beneath libmpv sends it to
// that host alone, on the first request and on each redirect, as a browser would. Empty
// without a Cookie. FFmpeg compares the domain with the host as the address writes it, port
// included, and as a suffix: a name ending in the host's own gets it too. The domain is that of
// cookieHopAddress(address), the address to ask for.
QByteArray scopedCookieLines(const QUrl& address, const AudioHeaders& headers);

// The address as FFmpeg is to ask for it: an https one names its port (443 unless given).
// FFmpeg reads no Secure attribute, so a cookie scoped to "host" would follow a redirect to
// "http://host/" in plain text; scoped to "host:443" it goes on the first request and on each
// hop that keeps the host and port (a relative redirect does), and on no plain one.
QUrl cookieHopAddress(const QUrl& address);

} // namespace varnette::audio
