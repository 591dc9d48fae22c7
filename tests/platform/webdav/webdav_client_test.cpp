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

template <typename T>
T awaitWebDav(QCoro::Task<T> task) {
    return async::runUntilDone(std::move(task), std::chrono::seconds(5));
}

WebDavClient clientFor(const fakes::FakeHttpServer& server) {
    return WebDavClient({QUrl(server.url(u"/dav")), "user", "pass", {}});
}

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
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_FALSE(server.requests()[0].header("Authorization"));
    EXPECT_EQ(server.requests()[1].header("Authorization"), QByteArray("Basic dXNlcjpwYXNz"));
    // Once asked, the same client sends them at once.
    EXPECT_TRUE(server.requests()[2].header("Authorization"));
}

TEST(WebDavClientTest, ARedirectToAnotherOriginIsRefusedAndTheOtherServerHearsNothing) {
    fakes::FakeHttpServer server;
    fakes::FakeHttpServer other;
    other.setFallback([](const fakes::RecordedRequest&) { return fakes::FakeResponse::text("x"); });
    server.on("GET", "/dav/backups/a.json", [&other](const fakes::RecordedRequest& request) {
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

TEST(WebDavClientTest, PathsWithDotSegmentsAreRefusedBeforeAnyRequest) {
    fakes::FakeHttpServer server;
    auto client = clientFor(server);
    EXPECT_THROW(awaitWebDav(client.read("/backups/../secret")), WebDavError);
    EXPECT_THROW(awaitWebDav(client.remove("/backups//x")), WebDavError);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(WebDavClientTest, AnAddressWithCredentialsIsRefused) {
    EXPECT_THROW(WebDavClient({QUrl("https://u:p@host/dav"), "u", "p", {}}), WebDavError);
}

} // namespace
} // namespace varnette::webdav
