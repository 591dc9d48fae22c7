/*
 * Describes the options of one call as a single line of text, with line breaks between headers
 * turned into semicolons and unset values shown as default.
 */
#include "app/core/bili/bili_request_options.h"

namespace varnette::app {

QString BiliRequestOptions::toString() const {
    return QStringLiteral("BiliRequestOptions(headers: [%1], responseType: %2, contentType: %3)")
        .arg(headers.toString().replace(QLatin1Char('\n'), QStringLiteral("; ")),
             responseType ? http::toString(*responseType) : QStringLiteral("default"),
             contentType.value_or(QStringLiteral("default")));
}

} // namespace varnette::app
