/*
 * Checks what BiliClient puts on the wire and into the log, with fake servers in place of the
 * site. The tests cover its default headers, the cookie that setHeader stores and a call may
 * replace, the deadline for a whole request, and redirects. BiliSiteHosts decides which addresses
 * may get a cookie, and this holds for the stored cookie as well as for one given with a call. The
 * environment variable that moves the site is accepted only for loopback addresses. The log tests
 * plant a marker word in cookies and bodies and search the output for it.
 */
#include "app/core/bili/bili_client.h"

#include "tests/app/core/bili/bili_test_support.h"

#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeHttpServer;
using varnette::fakes::FakeResponse;
namespace http = varnette::http;

namespace {

class BiliClientTest : public ::testing::Test {
protected:
    BiliClientTest() {
        // Answers the requests for which a test has set up nothing.
        server.setFallback([](const auto&) { return FakeResponse::json(R"({"code":0})"); });
    }

    // Comes before the client, which takes its hosts from the running server when it is built.
    FakeHttpServer server;
    BiliClient client{hostsAt(server)};
};

} // namespace

TEST_F(BiliClientTest, SendsTheBrowserDefaultsAndTheQueryAsGiven) {
    await(client.get(QStringLiteral("/x/web-interface/view"),
                     {{QStringLiteral("bvid"), QStringLiteral("BV1x")},
                      {QStringLiteral("p"), 2},
                      {QStringLiteral("keyword"), QStringLiteral("a b(c)")}}));
    const auto& sent = server.requests().last();
    EXPECT_EQ(sent.path, "/x/web-interface/view");
    EXPECT_EQ(sent.rawQuery, "bvid=BV1x&p=2&keyword=a%20b%28c%29");
    // With the hosts overridden, Referer and Origin follow the web host instead of naming the real
    // site; Referer ends in a slash and Origin does not.
    const QByteArray origin = hostsAt(server).web.toUtf8();
    EXPECT_EQ(sent.header("Accept"), "application/json, text/plain, */*");
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_TRUE(sent.header("User-Agent")->contains("Chrome/131.0.0.0"));
    EXPECT_EQ(sent.header("Referer"), origin + "/");
    EXPECT_EQ(sent.header("Origin"), origin);
    EXPECT_EQ(cookieSent(sent), "<none>");
}

TEST_F(BiliClientTest, CookieHeaderFollowsSetAndRemoveAndACallMayGiveItsOwn) {
    // Header names ignore case, so this lower-case one must replace the stored Cookie; sent beside
    // it, it would show as a second value in requests[1].
    const BiliRequestOptions ownCookie{
        .headers = {{QStringLiteral("cookie"), QStringLiteral("own=1")}}};

    client.setHeader(QStringLiteral("a=1; b=2"));
    await(client.get(QStringLiteral("/one")));
    await(client.get(QStringLiteral("/two"), {}, ownCookie));
    client.removeHeader();
    await(client.get(QStringLiteral("/three")));
    // A form body brings its own Content-Type, which takes the place of the JSON default. The
    // call's own cookie also works with none stored.
    await(client.post(QStringLiteral("/four"), http::HttpBody::form({{"k", "v"}}), ownCookie));

    const auto& requests = server.requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(cookieSent(requests[0]), "a=1; b=2");
    EXPECT_EQ(cookieSent(requests[1]), "own=1");
    EXPECT_EQ(requests[1].headerValues("Cookie").size(), 1);
    EXPECT_EQ(cookieSent(requests[2]), "<none>");
    EXPECT_EQ(cookieSent(requests[3]), "own=1");
    EXPECT_EQ(requests[3].header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(BiliClientTest, CookieStaysOffOriginsThatAreNotTheSite) {
    // A second server differs from the site in its port, which is enough to make it another
    // origin.
    FakeHttpServer elsewhere;
    elsewhere.setFallback([](const auto&) { return FakeResponse::text("ok"); });
    client.setHeader(QStringLiteral("SESSDATA=s"));
    const BiliRequestOptions ownCookie{
        .headers = {{QStringLiteral("Cookie"), QStringLiteral("own=1")}}};

    await(client.get(elsewhere.url(u"/plain")));
    // Even a cookie given for this one call is dropped when the address is not the site's.
    await(client.get(elsewhere.url(u"/own"), {}, ownCookie));
    await(client.get(server.url(u"/site")));

    EXPECT_EQ(cookieSent(elsewhere.requests()[0]), "<none>");
    EXPECT_EQ(cookieSent(elsewhere.requests()[1]), "<none>");
    EXPECT_EQ(cookieSent(server.requests()[0]), "SESSDATA=s");
}

TEST_F(BiliClientTest, AnAnswerThatTricklesEndsAtTheDeadlineWithTheTimeOutsText) {
    // A byte each 50 ms never lets the 15 s pause limit run out.
    FakeResponse trickle = FakeResponse::json(QByteArray(1000, ' ') + R"({"code":0})");
    // 1000 spaces and the 10 characters of the envelope make 1010 bytes, so at 50 ms each the full
    // answer would take about 50 s.
    trickle.chunkSize = 1;
    trickle.chunkDelay = std::chrono::milliseconds(50);
    server.enqueue("GET", "/x/web-interface/view", trickle);
    // Its own deadline of 300 ms keeps the wait short; the fixture's client is used below to check
    // the default.
    BiliClient shortDeadline(hostsAt(server), &AppLogger::httpLogPrint,
                             std::chrono::milliseconds(300));
    EXPECT_EQ(client.client().options().timeouts.total, kBiliRequestDeadline);
    try {
        await(shortDeadline.get(QStringLiteral("/x/web-interface/view")));
        FAIL() << "no exception";
    } catch (const http::HttpException& error) {
        EXPECT_EQ(error.kind(), http::HttpErrorKind::totalTimeout) << error.detail().toStdString();
        EXPECT_EQ(error.message(), "网络请求超时，请稍后重试");
    }
}

TEST_F(BiliClientTest, AtTheLoopbackOverrideARedirectOffThisMachineIsNotFollowed) {
    // 192.0.2.1 is a documentation address: were it asked, the request would hang.
    server.enqueue("GET", "/x/web-interface/nav",
                   FakeResponse::text("", 302).withHeader("Location", "http://192.0.2.1/nav"));
    try {
        // The target is no loopback address, so the 302 itself becomes the error, as a
        // badResponse.
        await(client.get(QStringLiteral("/x/web-interface/nav")));
        FAIL() << "no exception";
    } catch (const http::HttpException& error) {
        EXPECT_EQ(error.kind(), http::HttpErrorKind::badResponse) << error.detail().toStdString();
    }
    // A client built with its defaults is not held to loopback addresses.
    EXPECT_FALSE(BiliClient().client().options().loopbackOnly);
}

TEST(BiliSiteHosts, CookieGoesOnlyOverHttpsToTheSiteOrToItsLoopbackOverride) {
    const BiliSiteHosts real;
    const BiliSiteHosts local = BiliSiteHosts::allAt(QStringLiteral("http://127.0.0.1:8080"));
    struct Case {
        const BiliSiteHosts& hosts;
        QString url;
        bool allowed;
    };
    // For the real site the scheme must be https and the host either the domain itself or a name
    // ending in a dot and the domain, in any letter case; merely ending in the same letters is not
    // enough. The override adds its own origin, port included (8080 passes, 8081 does not), and
    // keeps the real site allowed.
    const Case cases[] = {
        {real, "https://api.bilibili.com/x/web-interface/nav", true},
        {real, "https://bilibili.com/", true},
        {real, "https://passport.BILIBILI.com/login", true},
        {real, "http://api.bilibili.com/x", false},
        {real, "https://evilbilibili.com/", false},
        {real, "https://bilibili.com.evil.example/", false},
        {real, "https://upos-sz-mirrorcos.bilivideo.com/a.m4s", false},
        {real, "http://127.0.0.1:8080/", false},
        {local, "http://127.0.0.1:8080/x", true},
        {local, "http://127.0.0.1:8081/x", false},
        {local, "https://api.bilibili.com/x", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.hosts.mayCarryCookie(QUrl(c.url)), c.allowed) << c.url.toStdString();
    }
}

TEST(BiliSiteHosts, OverrideIsAcceptedOnlyForLoopbackAddresses) {
    struct Case {
        QString value;
        std::optional<QString> origin;
    };
    // The host has to be a literal loopback address, from the 127 range or the IPv6 one. Names are
    // refused, localhost too, and so are other schemes, user information and a path; a lone
    // closing slash is dropped from the result.
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.3.4.5:9/", "http://127.3.4.5:9"},
        {"https://[::1]:8443", "https://[::1]:8443"},
        {"http://localhost:8080", std::nullopt},
        {"http://192.168.1.2:8080", std::nullopt},
        {"https://api.bilibili.com", std::nullopt},
        {"http://127.0.0.1.evil.example", std::nullopt},
        {"http://user@127.0.0.1:8080", std::nullopt},
        {"http://127.0.0.1:8080/path", std::nullopt},
        {"ftp://127.0.0.1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loopbackOrigin(c.value), c.origin) << c.value.toStdString();
    }

    // A refused override leaves the real hosts in place.
    qputenv(kSiteHostOverrideVariable, "http://10.0.0.1:80");
    EXPECT_EQ(biliSiteHostsFromEnvironment(), BiliSiteHosts{});
    qputenv(kSiteHostOverrideVariable, "http://127.0.0.1:5000");
    EXPECT_EQ(biliSiteHostsFromEnvironment(),
              BiliSiteHosts::allAt(QStringLiteral("http://127.0.0.1:5000")));
    // The environment belongs to the whole process, so a value left here would reach whatever
    // reads it later.
    qunsetenv(kSiteHostOverrideVariable);
}

TEST(BiliRequestLog, ShowsEachExchangeWithCookiesMaskedAndPassportBodiesLeftOut) {
    FakeHttpServer server;
    // A second server gives passport an origin of its own, so its bodies can be left out while
    // those of the site are still logged.
    FakeHttpServer passport;
    server.on("GET", "/x/web-interface/nav", [](const auto&) {
        return FakeResponse::json(R"({"code":0,"data":{"isLogin":true}})")
            .withHeader("Set-Cookie", "SESSDATA=SECRET_SET; Path=/; HttpOnly")
            .withHeader("set-cookie", "bili_jct=SECRET_LOWER");
    });
    // Reaches the log by way of a failed request, where the cookie headers must be masked as well.
    server.on("GET", "/rejected", [](const auto&) {
        return FakeResponse::text("precondition", 412).withHeader("SET-COOKIE", "x=SECRET_412");
    });
    passport.on("POST", "/login/exit/v2", [](const auto&) {
        return FakeResponse::json(R"({"code":0,"data":{"token":"SECRET_REPLY"}})");
    });
    BiliSiteHosts hosts = hostsAt(server);
    hosts.passport = QStringLiteral("http://127.0.0.1:%1").arg(passport.port());
    // Declared before the client, whose log function holds a reference to it.
    QStringList lines;
    BiliClient client(hosts, [&lines](const QString& line) { lines.append(line); });

    client.setHeader(QStringLiteral("SESSDATA=SECRET_DEFAULT"));
    await(client.get(QStringLiteral("/x/web-interface/nav"), {{QStringLiteral("a"), 1}}));
    EXPECT_THROW(await(client.get(QStringLiteral("/rejected"), {},
                                  {.headers = {{QStringLiteral("COOKIE"),
                                                QStringLiteral("SESSDATA=SECRET_OWN")}}})),
                 http::HttpException);
    await(client.post(passport.url(u"/login/exit/v2"),
                      http::HttpBody::form({{"biliCSRF", "SECRET_CSRF"}}),
                      {.responseType = http::ResponseType::text}));

    const QString log = lines.join(QLatin1Char('\n'));
    // The marker is part of each cookie, form value and token above, so one search covers them
    // all.
    EXPECT_FALSE(log.contains(QLatin1String("SECRET"))) << log.toStdString();
    // Masking keeps the line and the header's name and replaces only the value, so the log still
    // shows that a cookie was there.
    for (const QString& expected :
         {server.url(u"/x/web-interface/nav?a=1"), QStringLiteral("method: GET"),
          QStringLiteral("responseType: json"), QStringLiteral("connectTimeout: 15000 ms"),
          QStringLiteral(" Cookie: <masked>"), QStringLiteral(" COOKIE: <masked>"),
          QStringLiteral(" set-cookie: <masked>"), QStringLiteral("statusCode: 200"),
          QStringLiteral("{\"code\":0,\"data\":{\"isLogin\":true}}"),
          QStringLiteral("*** Request failed ***"), QStringLiteral("statusCode: 412"),
          QStringLiteral("<left out: passport>")}) {
        EXPECT_TRUE(log.contains(expected)) << expected.toStdString();
    }
}

TEST(BiliRequestLog, GoesToTheAppLogAtDebugLevel) {
    FakeHttpServer server;
    server.setFallback([](const auto&) {
        return FakeResponse::text("<html></html>").withHeader("Set-Cookie", "buvid3=SECRET_B");
    });
    // Has to exist before the client, because the initialised line checked below is written while
    // the client is being built.
    LogCapture capture;
    BiliClient client(hostsAt(server));
    client.setHeader(QStringLiteral("SESSDATA=SECRET_S"));
    await(client.get(server.url(u"/")));
#ifdef NDEBUG
    EXPECT_TRUE(capture.lines().isEmpty()) << "a release build writes nothing";
#else
    const QString log = capture.lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QLatin1String("[BiliClient] Bilibili HTTP client initialised")));
    EXPECT_TRUE(log.contains(QLatin1String("[HttpLog] *** Request ***")));
    EXPECT_FALSE(log.contains(QLatin1String("SECRET"))) << log.toStdString();
#endif
}
