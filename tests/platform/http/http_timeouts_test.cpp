/*
 * Checks that each time limit of a request ends it with its own error kind, and that cancellation
 * does too. The fake server delays headers, spaces out body chunks, stalls an upload or never
 * answers, and the test reads the kind from the exception the task ends with. The limits are set
 * so that the one under test runs out first, so changing one delay or limit means checking the
 * others in the same test. These tests depend on real time, so the margins between delays and
 * limits matter.
 */
#include "tests/platform/http/http_test_support.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace varnette::http;
using namespace varnette::http::test;
using varnette::async::CancellationSource;
using varnette::fakes::FakeHttpServer;
using varnette::fakes::FakeResponse;

namespace {

class HttpTimeoutTest : public ::testing::Test {
protected:
    FakeHttpServer server;
    HttpClient client{optionsFor(server)};
};

// The body is ten bytes, so a chunk size of 4 sends 4, 4 and 2 bytes with a pause between them.
// The cases that only delay the headers pass 0 for both chunk values.
FakeResponse slowResponse(std::chrono::milliseconds headerDelay, qsizetype chunkSize,
                          std::chrono::milliseconds chunkDelay) {
    auto response = FakeResponse::text("0123456789");
    response.headerDelay = headerDelay;
    response.chunkSize = chunkSize;
    response.chunkDelay = chunkDelay;
    return response;
}

} // namespace

TEST_F(HttpTimeoutTest, ReceiveLimitsEachPauseOfTheAnswerNotItsWholeLength) {
    struct Case {
        const char* name;
        FakeResponse response;
        HttpTimeouts timeouts;
        std::optional<HttpErrorKind> expected;
    };
    // The steady body goes out as five chunks 60 ms apart, about 240 ms in all. That is over the
    // 150 ms limit, but no single pause is, so it must succeed. The stalled body pauses for 400 ms
    // after its first 4 bytes and must fail.
    const Case cases[] = {
        {"late headers",
         slowResponse(400ms, 0, 0ms),
         {.receive = 150ms},
         HttpErrorKind::receiveTimeout},
        {"stalled body",
         slowResponse(0ms, 4, 400ms),
         {.receive = 150ms},
         HttpErrorKind::receiveTimeout},
        {"steady body longer than the limit",
         slowResponse(0ms, 2, 60ms),
         {.receive = 150ms},
         std::nullopt},
        // The connection is made at once; a slow server is not a slow connection.
        {"slow server, short connect limit",
         slowResponse(250ms, 0, 0ms),
         {.connect = 100ms},
         std::nullopt},
    };
    for (const auto& c : cases) {
        server.enqueue("GET", "/slow", c.response);
        // Each case sets one limit and leaves the other at the default from HttpTimeouts.
        auto task = client.request({.path = "/slow",
                                    .connectTimeout = c.timeouts.connect,
                                    .receiveTimeout = c.timeouts.receive});
        if (c.expected) {
            const auto error = failureOf(std::move(task));
            ASSERT_TRUE(error.has_value()) << c.name;
            EXPECT_EQ(error->kind(), *c.expected)
                << c.name << ": " << error->message().toStdString();
        } else {
            EXPECT_EQ(await(std::move(task)).body, "0123456789") << c.name;
        }
    }
}

TEST_F(HttpTimeoutTest, TotalEndsAnAnswerThatTricklesWithinEveryPauseRedirectsIncluded) {
    // A byte each 40 ms: the pause limit never runs out.
    FakeResponse trickle = FakeResponse::text(QByteArray(200, 'x'));
    // 200 bytes at this pace take about 8 seconds, far beyond the 400 ms total given to /trickle.
    trickle.chunkSize = 1;
    trickle.chunkDelay = 40ms;
    // Eight bytes take about 300 ms, well inside the 5 s total of the case that must succeed.
    FakeResponse shortTrickle = trickle;
    shortTrickle.body = QByteArray(8, 'x');
    FakeResponse lateRedirect =
        FakeResponse::text("moved", 302).withHeader("Location", "/short-trickle");
    // 200 ms before the redirect and at least seven pauses of 40 ms after it make 480 ms, past the
    // 450 ms total. A limit restarted at each hop would not catch this.
    lateRedirect.headerDelay = 200ms;
    // The handlers hold references to these locals, which works because every request is finished
    // before the test body returns.
    server.on("GET", "/trickle", [&](const auto&) { return trickle; });
    server.on("GET", "/short-trickle", [&](const auto&) { return shortTrickle; });
    server.on("GET", "/late-redirect", [&](const auto&) { return lateRedirect; });
    struct Case {
        const char* path;
        std::chrono::milliseconds total;
        bool endsInTime;
    };
    const Case cases[] = {
        {"/trickle", 400ms, false},
        // Each hop alone ends within the limit; both together do not.
        {"/late-redirect", 450ms, false},
        {"/short-trickle", 5s, true},
    };
    for (const auto& c : cases) {
        // The receive limit of 300 ms is longer than any single wait here, the longest being the
        // 200 ms before the redirect, so only the total limit can end these requests.
        auto task =
            client.request({.path = c.path, .receiveTimeout = 300ms, .totalTimeout = c.total});
        if (c.endsInTime) {
            EXPECT_EQ(await(std::move(task)).body, shortTrickle.body) << c.path;
            continue;
        }
        const auto error = failureOf(std::move(task));
        ASSERT_TRUE(error.has_value()) << c.path;
        EXPECT_EQ(error->kind(), HttpErrorKind::totalTimeout) << error->detail().toStdString();
        EXPECT_EQ(error->message(), "网络请求超时，请稍后重试");
    }
}

TEST_F(HttpTimeoutTest, SendLimitsAStalledUpload) {
    // The body below is 8 MiB because a small one could fit into the socket buffers and count as
    // sent although the server reads nothing.
    server.stallRequestBody("POST", "/upload");

    const auto error = failureOf(client.request({.method = "POST",
                                                 .path = "/upload",
                                                 .body = HttpBody::bytes(QByteArray(8 << 20, 'x')),
                                                 .sendTimeout = 200ms}));

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), HttpErrorKind::sendTimeout) << error->detail().toStdString();
    // The detail has to state the limit that ran out.
    EXPECT_TRUE(error->detail().contains("200 ms"));
}

TEST_F(HttpTimeoutTest, ConnectLimitsAConnectionThatIsNeverMade) {
    // The fake never answers a TLS handshake, so the secure connection is never made. The
    // whole request's limit, started with it and ten times as long, ends it unless the
    // connect limit does so first.
    auto address = server.url(u"/secure");
    address.replace("http://", "https://");

    const auto error = failureOf(
        client.request({.path = address, .connectTimeout = 150ms, .totalTimeout = 1500ms}));

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), HttpErrorKind::connectTimeout) << error->message().toStdString();
}

TEST_F(HttpTimeoutTest, CancellationEndsARequestAndAnEarlierOneSendsNothing) {
    server.enqueue("GET", "/never", FakeResponse{.neverAnswer = true});
    CancellationSource source;
    // Cancelled once the request has reached the server (a fixed delay can fire before it
    // does on a loaded machine), and in any case after five seconds.
    QTimer arrived;
    arrived.setInterval(10);
    // The check runs from the event loop that failureOf drives while it waits, so the timer must
    // be started before that call. With the source as context object, the connection ends when the
    // source is destroyed.
    QObject::connect(&arrived, &QTimer::timeout, &source, [&] {
        if (!server.requests().isEmpty()) {
            arrived.stop();
            source.cancel();
        }
    });
    arrived.start();
    QTimer::singleShot(5s, &source, &CancellationSource::cancel);

    const auto error = failureOf(client.request({.path = "/never", .cancellation = &source}));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), HttpErrorKind::cancelled);
    // Exactly one request must have arrived, as the count after the second attempt is compared
    // with the same number.
    ASSERT_EQ(server.requests().size(), 1);

    // The source stays cancelled, so this request must fail before anything is sent, and the
    // server's count stays at 1.
    const auto again = failureOf(client.request({.path = "/other", .cancellation = &source}));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->kind(), HttpErrorKind::cancelled);
    EXPECT_EQ(server.requests().size(), 1);
}
