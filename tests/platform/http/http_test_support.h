#pragma once

#include "platform/async/run_until_done.h"
#include "platform/http/http_client.h"
#include "tests/fakes/fake_http_server.h"

#include <chrono>
#include <optional>

namespace varnette::http::test {

inline HttpResponse await(QCoro::Task<HttpResponse> task) {
    return async::runUntilDone(std::move(task), std::chrono::seconds(5));
}

// The HttpException the task ends with; none when it succeeds or fails otherwise.
inline std::optional<HttpException> failureOf(QCoro::Task<HttpResponse> task) {
    try {
        async::runUntilDone(std::move(task), std::chrono::seconds(5));
    } catch (const HttpException& error) {
        return error;
    }
    return std::nullopt;
}

// A client whose base address is the fake server.
inline BaseOptions optionsFor(const fakes::FakeHttpServer& server) {
    BaseOptions options;
    options.baseUrl = server.url(u"");
    return options;
}

} // namespace varnette::http::test
