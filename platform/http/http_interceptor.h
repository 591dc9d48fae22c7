#pragma once

#include "platform/http/http_exception.h"
#include "platform/http/http_response.h"
#include "platform/http/request_options.h"

#include <functional>

namespace varnette::http {

// Hooks around every request, run in the order they were added. Any of them may be empty.
// An exception thrown by a hook fails the request with it.
struct HttpInterceptor {
    // Before sending; may change anything about the request.
    std::function<void(RequestOptions&)> onRequest;
    // After an accepted answer; may change the response the caller gets.
    std::function<void(HttpResponse&)> onResponse;
    // On any failure, before the caller gets it.
    std::function<void(const HttpException&)> onError;
};

} // namespace varnette::http
