/*
 * Screens what a caller gives as an audio source and turns its request headers into the text that
 * libmpv and FFmpeg take. The check functions throw at the first breach and keep no state. The two
 * line builders split one header list between them: what isCookie accepts goes to
 * scopedCookieLines, the rest to headerFieldLines. Neither builder looks for line breaks itself,
 * so checkHeaders has to pass first.
 */
#include "platform/audio/audio_source_checks.h"

#include "platform/audio/audio_errors.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace varnette::audio {

namespace {

bool isCookie(const QString& name) {
    return name.compare(QLatin1String("Cookie"), Qt::CaseInsensitive) == 0;
}

bool breaksHeaderLine(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
           text.contains(QChar(u'\0'));
}

} // namespace

void checkRemoteAddress(const QUrl& address) {
    if (!address.isValid()) {
        throw AudioSourceRefusedError(QStringLiteral("the audio address is not a valid address"));
    }
    const auto scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        throw AudioSourceRefusedError(
            QStringLiteral("only http and https audio addresses are played, not \"%1:\"")
                .arg(scheme));
    }
    if (address.host().isEmpty()) {
        throw AudioSourceRefusedError(QStringLiteral("the audio address has no host"));
    }
}

QString checkFilePath(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(u'\0'))) {
        throw AudioSourceRefusedError(QStringLiteral("the audio file path is empty or has a NUL"));
    }
    // A scheme followed by a colon: "file:", "http:", libmpv's "av://", "memory://" and so on.
    static const QRegularExpression schemePrefix(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    // A single letter before a colon matches too, so "a:song.mp3" is refused, while "./a:song.mp3"
    // passes because a scheme cannot start with a dot.
    if (schemePrefix.match(path).hasMatch()) {
        throw AudioSourceRefusedError(
            QStringLiteral("an audio file is given by its path, not by an address"));
    }
    // Absolute, so that libmpv never reads it as anything but a file ("-" would be stdin).
    return QFileInfo(path).absoluteFilePath();
}

void checkHeaders(const AudioHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (breaksHeaderLine(name) || breaksHeaderLine(value)) {
            throw AudioSourceRefusedError(
                QStringLiteral("a request header contains CR, LF or NUL"));
        }
    }
}

QList<QByteArray> headerFieldLines(const AudioHeaders& headers) {
    QList<QByteArray> lines;
    lines.reserve(headers.size());
    for (const auto& [name, value] : headers) {
        if (!isCookie(name)) {
            lines << name.toUtf8() + ": " + value.toUtf8();
        }
    }
    return lines;
}

QUrl cookieHopAddress(const QUrl& address) {
    QUrl hop = address;
    // port() answers -1 when the address names none, so "host/a" under https becomes "host:443/a";
    // a given port stays as it is.
    if (hop.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && hop.port() < 0) {
        hop.setPort(443);
    }
    return hop;
}

QByteArray scopedCookieLines(const QUrl& requested, const AudioHeaders& headers) {
    const QUrl address = cookieHopAddress(requested);
    QString host = address.host(QUrl::FullyEncoded);
    // QUrl gives an IPv6 host without its brackets. They are put back to keep the port's colon
    // apart: ::1 with port 8080 becomes "[::1]:8080".
    if (host.contains(QLatin1Char(':'))) {
        host = QLatin1Char('[') + host + QLatin1Char(']');
    }
    if (address.port() >= 0) {
        host += QLatin1Char(':') + QString::number(address.port());
    }
    QByteArray lines;
    for (const auto& [name, value] : headers) {
        if (!isCookie(name)) {
            continue;
        }
        for (const QString& pair : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pair.trimmed();
            // Skips a piece with no '=' or with nothing before it: "a=1; b; =2" yields one line,
            // for a=1.
            if (trimmed.indexOf(QLatin1Char('=')) <= 0) {
                continue;
            }
            lines += trimmed.toUtf8() + "; path=/; domain=" + host.toUtf8() + '\n';
        }
    }
    return lines;
}

} // namespace varnette::audio
