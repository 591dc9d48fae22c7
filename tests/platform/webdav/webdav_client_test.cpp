// The client against a scripted server: credentials only after the challenge, and never to
// another origin.
#include "platform/async/run_until_done.h"
#include "platform/webdav/webdav_client.h"
#include "platform/webdav/webdav_error.h"
#include "tests/fakes/fake_http_server.h"

#include <chrono>
#include <gtest/gtest.h>

namespace varnette::webdav {
namespace {

// Runs a client coroutine to its end from a plain test body and returns its value, or lets its
// exception reach the EXPECT_THROW around it. The five seconds bound the wait itself, so the 300
// and 400 ms deadlines in the trickle test must stay well below them.
template <typename T>
T awaitWebDav(QCoro::Task<T> task) {
    return async::runUntilDone(std::move(task), std::chrono::seconds(5));
}

// The base address ends in /dav, so a client path such as /backups/a.json arrives as
// /dav/backups/a.json, and handlers must be registered under that longer path.
WebDavClient clientFor(const fakes::FakeHttpServer& server) {
    return WebDavClient({QUrl(server.url(u"/dav")), "user", "pass", {}});
}

// The header names the Basic scheme, which tells the client how to repeat the request with its
// user name and password.
fakes::FakeResponse challenge() {
    return fakes::FakeResponse::text("", 401).withHeader("WWW-Authenticate", "Basic realm=\"x\"");
}

TEST(WebDavClientTest, SendsTheCredentialsOnlyAfterTheServerAsksForThem) {
    fakes::FakeHttpServer server;
    server.on("GET", "/dav/backups/a.json", [](const fakes::RecordedRequest& request) {
        return request.header("Authorization") ? fakes::FakeResponse::text("body") : challenge();
    });
    auto client = clientFor(server);
    EXPECT_EQ(awaitWebDav(client.read("/backups/a.json")), QByteArray("body"));
    EXPECT_EQ(awaitWebDav(client.read("/backups/a.json")), QByteArray("body"));
    // Three, not four: the first read costs a refused request and its repeat, the second read a
    // single one.
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_FALSE(server.requests()[0].header("Authorization"));
    // Basic credentials are the user name and password joined by a colon in Base64, so this value
    // has to change along with those in clientFor.
    EXPECT_EQ(server.requests()[1].header("Authorization"), QByteArray("Basic dXNlcjpwYXNz"));
    // Once asked, the same client sends them at once.
    EXPECT_TRUE(server.requests()[2].header("Authorization"));
}

TEST(WebDavClientTest, ARedirectToAnotherOriginIsRefusedAndTheOtherServerHearsNothing) {
    fakes::FakeHttpServer server;
    fakes::FakeHttpServer other;
    // This server would answer any request, so a redirect that was followed would make the read
    // succeed instead of failing for an unrelated reason.
    other.setFallback([](const fakes::RecordedRequest&) { return fakes::FakeResponse::text("x"); });
    server.on("GET", "/dav/backups/a.json", [&other](const fakes::RecordedRequest& request) {
        // The redirect comes once credentials have been sent, the moment at which following it
        // could carry them along.
        if (!request.header("Authorization")) {
            return challenge();
        }
        return fakes::FakeResponse::text("", 307).withHeader(
            "Location", other.url(u"/dav/backups/a.json").toUtf8());
    });
    auto client = clientFor(server);
    EXPECT_THROW(awaitWebDav(client.read("/backups/a.json")), WebDavError);
    EXPECT_TRUE(other.requests().isEmpty());
}

TEST(WebDavClientTest, AnAnswerThatTricklesEndsAtItsDeadline) {
    fakes::FakeHttpServer server;
    // A byte each 50 ms: no pause time-out would ever end it.
    fakes::FakeResponse trickle = fakes::FakeResponse::text(QByteArray(1000, ' '), 207);
    // 1000 bytes at 50 ms each would take about 50 seconds, far past both deadlines.
    trickle.chunkSize = 1;
    trickle.chunkDelay = std::chrono::milliseconds(50);
    server.on("PROPFIND", "/dav", [&](const auto&) { return trickle; });
    server.on("GET", "/dav/a.json", [&](const auto&) { return trickle; });
    WebDavOptions options{
        QUrl(server.url(u"/dav")), "user", "pass", {.receive = std::chrono::seconds(5)}};
    options.answerDeadline = std::chrono::milliseconds(300);
    options.fileDeadline = std::chrono::milliseconds(400);
    WebDavClient client(options);
    EXPECT_EQ(WebDavOptions{}.answerDeadline, std::chrono::seconds(60));
    for (const char* call : {"ping", "read"}) {
        try {
            if (QByteArray(call) == "ping") {
                awaitWebDav(client.ping());
            } else {
                awaitWebDav(client.read("/a.json"));
            }
            // Without this line a call that returns normally would pass, since the message is
            // checked in the catch block.
            ADD_FAILURE() << call << ": no exception";
        } catch (const WebDavError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("网络请求超时，请稍后重试")) << call;
        }
    }
}

TEST(WebDavClientTest, PathsWithDotSegmentsAreRefusedBeforeAnyRequest) {
    fakes::FakeHttpServer server;
    auto client = clientFor(server);
    // A parent segment and an empty segment are both refused, in a read as well as in a removal.
    EXPECT_THROW(awaitWebDav(client.read("/backups/../secret")), WebDavError);
    EXPECT_THROW(awaitWebDav(client.remove("/backups//x")), WebDavError);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(WebDavClientTest, AnAddressWithCredentialsIsRefused) {
    // The constructor itself throws, so no server is needed; it does so even though the address
    // holds the same user name and password as the options.
    EXPECT_THROW(WebDavClient({QUrl("https://u:p@host/dav"), "u", "p", {}}), WebDavError);
}

} // namespace
} // namespace varnette::webdav
