#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace varnette::app {

// Cookie name-value pairs in their order of first appearance.
using CookieList = QList<std::pair<QString, QString>>;

// Sets `name` to `value`: a known name keeps its place, a new one is appended.
void setCookie(CookieList& cookies, const QString& name, const QString& value);

CookieList parseCookieHeader(const QString& text);
QString buildCookieHeader(const CookieList& cookies);
QString mergeCookieHeaders(const QString& text, const CookieList& cookies);

// The cookies set by the "set-cookie" values of a response (names of `headers` compared
// without regard to case). Attributes are ignored; an empty value (a deletion) is skipped
// so it never removes a cookie from the session.
CookieList extractCookiesFromHeaders(const QList<std::pair<QString, QString>>& headers);

} // namespace varnette::app
