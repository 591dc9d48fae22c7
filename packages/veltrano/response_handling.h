#pragma once

#include "platform/http/http_response.h"
#include "platform/http/request_options.h"
#include "platform/json/json_value.h"

#include <QString>

namespace varnette::veltrano {

// The answer of a service as an object. The body is decoded first, so a body that is not
// JSON is json::FormatError whatever the status; an empty body is an empty object. Then a
// status outside 200 to 299 is the HTTP client's bad-response error (http::HttpException
// with the request and the response), and a JSON value that is not an object is
// json::FormatError with `unexpectedPrefix` and the body.
json::Object handleServiceResponse(const http::HttpResponse& response,
                                   const http::RequestOptions& request,
                                   const QString& unexpectedPrefix);

} // namespace varnette::veltrano
