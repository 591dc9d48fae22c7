#pragma once

#include <QString>

namespace varnette::http {

class HttpHeaders;

// Written in place of a credential's value.
inline constexpr auto kMaskedHeaderValue = "<masked>";

// Cookie, Set-Cookie, Authorization and Proxy-Authorization, in any letter case: their
// values are credentials and never go into a log.
bool isCredentialHeader(QStringView name);

// The value as a log may show it: the mask for credential headers, else the value.
QString loggableHeaderValue(QStringView name, const QString& value);

// One "Name: value" per line, in order, with credential values masked. Request and
// response logs write headers only through this.
QString formatHeadersForLog(const HttpHeaders& headers);

} // namespace varnette::http
