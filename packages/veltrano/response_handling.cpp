/*
 * Turns a raw HTTP answer into a JSON object or an exception, testing in a fixed order: decoding,
 * then status, then shape.
 */
#include "packages/veltrano/response_handling.h"

#include "platform/http/http_exception.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_reader.h"

namespace varnette::veltrano {

json::Object handleServiceResponse(const http::HttpResponse& response,
                                   const http::RequestOptions& request,
                                   const QString& unexpectedPrefix) {
    const QString body = response.bodyText();
    json::Value decoded = body.isEmpty() ? json::Value(json::Object{}) : json::parse(body);
    // An empty body with status 500 passes the decoding as an empty object and is refused here,
    // whereas an HTML page with status 502 has already thrown in the parser.
    if (response.status < 200 || response.status > 299) {
        throw http::HttpException(http::HttpErrorKind::badResponse,
                                  QStringLiteral("The server answered %1.").arg(response.status),
                                  request, response);
    }
    // A body such as "[1]" with status 200 gets this far and fails here.
    if (!decoded.isObject()) {
        throw json::FormatError(unexpectedPrefix + body);
    }
    return std::move(decoded.asObject());
}

} // namespace varnette::veltrano
