#pragma once

#include <QString>

namespace varnette::http {

// How a response body is decoded into HttpResponse::data.
enum class ResponseType {
    // A body declared as JSON (application/json, text/json, */*+json) is parsed into a
    // QJsonValue; any other body, and a declared one that does not parse, stays text.
    json,
    text,
    bytes,
};

QString toString(ResponseType type);

} // namespace varnette::http
