/*
 * Turns headers into log text entry by entry, with the name alone deciding whether the value is
 * replaced by the mask. Repeated headers keep a line each.
 */
#include "platform/http/header_log_format.h"

#include "platform/http/http_headers.h"

#include <QStringList>

namespace varnette::http {

bool isCredentialHeader(QStringView name) {
    static const QStringList credentials{QStringLiteral("Cookie"), QStringLiteral("Set-Cookie"),
                                         QStringLiteral("Authorization"),
                                         QStringLiteral("Proxy-Authorization")};
    // Compares whole names after trimming: " cookie " matches, while "X-Cookie" does not and its
    // value is logged.
    return credentials.contains(name.trimmed(), Qt::CaseInsensitive);
}

QString loggableHeaderValue(QStringView name, const QString& value) {
    return isCredentialHeader(name) ? QString::fromLatin1(kMaskedHeaderValue) : value;
}

QString formatHeadersForLog(const HttpHeaders& headers) {
    QStringList lines;
    for (const auto& entry : headers.entries()) {
        lines.append(entry.name + QStringLiteral(": ") +
                     loggableHeaderValue(entry.name, entry.value));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace varnette::http
