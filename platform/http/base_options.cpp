/*
 * Puts the options on one line by turning the line breaks between headers into semicolons. The
 * body limit and the loopback restriction are not printed, so two sets of options that compare
 * unequal can give the same text.
 */
#include "platform/http/base_options.h"

namespace varnette::http {

QString BaseOptions::toString() const {
    return QStringLiteral("BaseOptions(baseUrl: %1, headers: [%2], %3, responseType: %4, "
                          "acceptAnyStatus: %5, followRedirects: %6, maxRedirects: %7, "
                          "dropHeadersOnCrossHostRedirect: [%8])")
        .arg(baseUrl, headers.toString().replace(QLatin1Char('\n'), QStringLiteral("; ")),
             timeouts.toString(), http::toString(responseType),
             acceptAnyStatus ? QStringLiteral("true") : QStringLiteral("false"),
             followRedirects ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(maxRedirects)
        .arg(dropHeadersOnCrossHostRedirect.join(QStringLiteral(", ")));
}

} // namespace varnette::http
