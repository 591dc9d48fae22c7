/*
 * Runs a real client against two local fake servers to check how redirects are followed. A start
 * path answers with a redirect, the client makes the next hop, and the recorded requests show
 * which headers, method and body reached the landing path. Other tests cover the redirect limit, a
 * client confined to loopback addresses, and the rule that decides whether a hop is refused. Both
 * servers live in the fixture, so each test starts with empty request lists.
 */
#include "platform/http/request_hop.h"
#include "tests/platform/http/http_test_support.h"

#include <gtest/gtest.h>

using namespace varnette::http;
using namespace varnette::http::test;
using varnette::fakes::FakeHttpServer;
using varnette::fakes::FakeResponse;

namespace {

class HttpRedirectTest : public ::testing::Test {
protected:
    HttpRedirectTest() {
        // Paths without an answer of their own get "ok", which is why /landing is never set up.
        for (auto* fake : {&server, &otherHost}) {
            fake->setFallback([](const auto&) { return FakeResponse::text("ok"); });
        }
    }

    FakeHttpServer server;
    // Reached as "localhost", another host name than the first server's 127.0.0.1.
    FakeHttpServer otherHost;
    HttpClient client{optionsFor(server)};

    // Relies on url() spelling the host as 127.0.0.1. With any other spelling the text would stay
    // unchanged and the cross-host cases would no longer change host name.
    QString otherHostUrl(QStringView path) const {
        return otherHost.url(path).replace("127.0.0.1", "localhost");
    }
};

FakeResponse redirectTo(int status, const QString& location) {
    return FakeResponse::text("moved", status).withHeader("Location", location.toLatin1());
}

} // namespace

TEST_F(HttpRedirectTest, CredentialsStayWithTheirHostAndMethodsChangeAsBrowsersDo) {
    struct Case {
        const char* name;
        int status;
        QByteArray method;
        bool crossHost;
        QByteArray expectedMethod;
        QByteArray expectedBody;
    };
    const Case cases[] = {
        {"same host", 302, "GET", false, "GET", ""},
        {"other host", 302, "GET", true, "GET", ""},
        {"see other", 303, "POST", false, "GET", ""},
        {"temporary keeps the body", 307, "POST", true, "POST", "a=1"},
    };
    // The cookie is a client-wide header while Authorization is set on the request, so credentials
    // from both sources are checked.
    client.setHeader("Cookie", "SESSDATA=secret");
    for (const auto& c : cases) {
        // The same-host target is a bare path, so the client also has to resolve a relative
        // Location against the address it asked.
        const auto target = c.crossHost ? otherHostUrl(u"/landing") : QStringLiteral("/landing");
        server.enqueue(c.method, "/start", redirectTo(c.status, target));
        HttpRequest request{.method = c.method,
                            .path = "/start",
                            .headers = {{"Authorization", "Basic c2VjcmV0"}, {"X-Kept", "1"}}};
        // After the 303 this form body must be gone along with the POST method; after the 307 both
        // must arrive again as "a=1".
        if (c.method == "POST") {
            request.body = HttpBody::form({{"a", "1"}});
        }

        const auto response = await(client.request(request));

        const auto& landing = c.crossHost ? otherHost : server;
        // The request lists grow from case to case, and a same-host case adds both /start and
        // /landing, so only the last entry is the landing request of this case.
        const auto& recorded = landing.requests().last();
        EXPECT_EQ(recorded.path, "/landing") << c.name;
        EXPECT_EQ(recorded.method, c.expectedMethod) << c.name;
        EXPECT_EQ(recorded.body, c.expectedBody) << c.name;
        EXPECT_EQ(recorded.header("Cookie").has_value(), !c.crossHost) << c.name;
        EXPECT_EQ(recorded.header("Authorization").has_value(), !c.crossHost) << c.name;
        // An ordinary header crosses hosts, which shows that only the credentials are dropped.
        EXPECT_EQ(recorded.header("X-Kept"), "1") << c.name;
        EXPECT_EQ(response.url.path(), "/landing") << c.name;
        ASSERT_EQ(response.redirects.size(), 1) << c.name;
        EXPECT_EQ(response.redirects.first().status, c.status);
    }
}

TEST_F(HttpRedirectTest, LoopStopsAfterTheLimitAndUnfollowedRedirectIsABadResponse) {
    server.on("GET", "/loop", [](const auto&) { return redirectTo(302, "/loop"); });

    // The first request plus three followed redirects make the four requests counted below. The
    // fourth 302 is not followed and comes back attached to the error.
    const auto error = failureOf(client.request({.path = "/loop", .maxRedirects = 3}));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), HttpErrorKind::badResponse);
    ASSERT_TRUE(error->response().has_value());
    EXPECT_EQ(error->response()->status, 302);
    EXPECT_EQ(server.requests().size(), 4);

    // With following switched off and any status accepted, the 302 itself is the result, and its
    // Location stays readable.
    const auto unfollowed =
        await(client.request({.path = "/loop", .acceptAnyStatus = true, .followRedirects = false}));
    EXPECT_EQ(unfollowed.status, 302);
    EXPECT_EQ(unfollowed.header(u"Location"), QString("/loop"));
}

TEST_F(HttpRedirectTest, ALoopbackOnlyClientNeverLeavesThisMachine) {
    BaseOptions options = optionsFor(server);
    options.loopbackOnly = true;
    HttpClient loopbackOnly{options};
    // 192.0.2.1 is a documentation address: were it asked, the request would hang, not fail.
    server.enqueue("GET", "/away", redirectTo(302, "http://192.0.2.1/landing"));
    server.enqueue("GET", "/near", redirectTo(302, otherHost.url(u"/landing")));
    struct Case {
        QString path;
        bool followed;
    };
    const Case cases[] = {
        {"/away", false},
        {"http://192.0.2.1/direct", false},
        {"https://api.bilibili.com/x", false},
        {"/near", true},
    };
    for (const auto& c : cases) {
        auto task =
            loopbackOnly.request({.path = c.path, .connectTimeout = std::chrono::seconds(3)});
        if (c.followed) {
            EXPECT_EQ(await(std::move(task)).body, "ok") << c.path.toStdString();
            continue;
        }
        const auto error = failureOf(std::move(task));
        ASSERT_TRUE(error.has_value()) << c.path.toStdString();
        EXPECT_NE(error->kind(), HttpErrorKind::connectTimeout) << error->detail().toStdString();
        // The detail must name the refused host, which for /away is the redirect target and not
        // the address first asked.
        EXPECT_TRUE(error->detail().contains("192.0.2.1") || error->detail().contains("bilibili"))
            << error->detail().toStdString();
    }
    // Only /near may have reached the second server.
    EXPECT_EQ(otherHost.requests().size(), 1);
}

TEST(RedirectRefusal, NeverFromHttpsDownToHttpNorToOtherSchemes) {
    const QUrl secure("https://a.example/x");
    // The result is the reason for refusing, so an empty text means the hop is allowed. Changing
    // host over https and moving up from http to https are both fine.
    EXPECT_TRUE(redirectRefusal(secure, QUrl("https://b.example/y")).isEmpty());
    EXPECT_TRUE(redirectRefusal(QUrl("http://a.example/"), QUrl("https://a.example/")).isEmpty());
    EXPECT_FALSE(redirectRefusal(secure, QUrl("http://a.example/x")).isEmpty());
    EXPECT_FALSE(redirectRefusal(secure, QUrl("file:///etc/passwd")).isEmpty());
}
