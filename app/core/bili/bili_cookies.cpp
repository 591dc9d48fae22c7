/*
 * Converts between the text of a cookie header and an ordered list of pairs, and gathers such
 * pairs from response headers. Header text and "set-cookie" values take the same path: each piece
 * goes through splitPair, and what it accepts goes through setCookie. A list built that way holds
 * a name once, at its first place and with its last value. Merging parses, overlays and builds
 * again, so it also normalizes the spacing and drops malformed pieces.
 */
#include "app/core/bili/bili_cookies.h"

#include <QStringList>

namespace varnette::app {

namespace {

// Splits "name=value" at its first "="; false for a piece without a name, value or "=".
bool splitPair(const QString& piece, QString& name, QString& value) {
    const auto equals = piece.indexOf(QLatin1Char('='));
    // -1 means no "=" and 0 an empty name. Later "=" signs stay in the value: "a=b=c" gives "a"
    // and "b=c".
    if (equals <= 0) {
        return false;
    }
    name = piece.left(equals).trimmed();
    value = piece.mid(equals + 1).trimmed();
    return !name.isEmpty() && !value.isEmpty();
}

} // namespace

void setCookie(CookieList& cookies, const QString& name, const QString& value) {
    for (auto& [known, knownValue] : cookies) {
        if (known == name) {
            knownValue = value;
            return;
        }
    }
    cookies.append({name, value});
}

CookieList parseCookieHeader(const QString& text) {
    CookieList cookies;
    if (text.isEmpty()) {
        return cookies;
    }
    for (const auto& rawPiece : text.split(QLatin1Char(';'))) {
        QString name;
        QString value;
        if (splitPair(rawPiece.trimmed(), name, value)) {
            setCookie(cookies, name, value);
        }
    }
    return cookies;
}

QString buildCookieHeader(const CookieList& cookies) {
    QStringList pieces;
    pieces.reserve(cookies.size());
    for (const auto& [name, value] : cookies) {
        pieces.append(name + QLatin1Char('=') + value);
    }
    return pieces.join(QStringLiteral("; "));
}

QString mergeCookieHeaders(const QString& text, const CookieList& cookies) {
    auto merged = parseCookieHeader(text);
    for (const auto& [name, value] : cookies) {
        // The list wins over the text: "a=1; b=2" merged with b=3 and c=4 gives "a=1; b=3; c=4".
        // An empty value is not filtered here and comes out as "name=".
        setCookie(merged, name, value);
    }
    return buildCookieHeader(merged);
}

CookieList extractCookiesFromHeaders(const QList<std::pair<QString, QString>>& headers) {
    CookieList cookies;
    for (const auto& [headerName, headerValue] : headers) {
        if (headerName.compare(QLatin1String("set-cookie"), Qt::CaseInsensitive) != 0) {
            continue;
        }
        const auto semicolon = headerValue.indexOf(QLatin1Char(';'));
        const auto pair = (semicolon < 0 ? headerValue : headerValue.left(semicolon)).trimmed();
        QString name;
        QString value;
        if (splitPair(pair, name, value)) {
            setCookie(cookies, name, value);
        }
    }
    return cookies;
}

} // namespace varnette::app
