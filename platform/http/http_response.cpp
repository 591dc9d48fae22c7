/*
 * Gives the body as text and describes an answer together with the redirects that led to it.
 * Addresses are written without their user name and password.
 */
#include "platform/http/http_response.h"

#include <QStringList>

namespace varnette::http {

QString RedirectRecord::toString() const {
    return QStringLiteral("RedirectRecord(%1 %2 -> %3)")
        .arg(QString::number(status), QString::fromLatin1(method),
             location.toString(QUrl::RemoveUserInfo));
}

// Works from the raw `body` and not from `data`. Without a Content-Type header the decoder gets an
// empty optional and has no declared charset to go by.
QString HttpResponse::bodyText() const {
    return decodeText(body, header(u"Content-Type"));
}

QString HttpResponse::toString() const {
    QStringList hops;
    for (const auto& redirect : redirects) {
        hops.append(redirect.toString());
    }
    return QStringLiteral("HttpResponse(%1 %2, url: %3, headers: [%4], body: %5 bytes, "
                          "redirects: [%6])")
        .arg(QString::number(status), statusMessage, url.toString(QUrl::RemoveUserInfo),
             headers.toString().replace(QLatin1Char('\n'), QStringLiteral("; ")),
             QString::number(body.size()), hops.join(QStringLiteral(", ")));
}

} // namespace varnette::http
