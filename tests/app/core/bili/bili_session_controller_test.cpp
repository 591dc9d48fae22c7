/*
 * Drives the session controller against a local HTTP server and a fake store. After an operation
 * the tests compare what must agree: the returned session, the controller's state, the stored
 * session and the Cookie header of the next request. Start-up first fetches the main page for its
 * cookies, then asks the account check whether a signed-in session still holds. Only a clear
 * rejection may sign out; other failures leave the session as it was. Several tests overlap two
 * operations, or destroy the controller during one, to pin that a newer sign-in wins and that a
 * late ending touches nothing.
 */
#include "app/core/bili/bili_session_controller.h"

#include "app/core/bili/bili_session_exception.h"
#include "platform/json/json_errors.h"
#include "tests/app/core/bili/bili_test_support.h"

#include <QTcpServer>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <new>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeHttpServer;
using varnette::fakes::FakeResponse;
using varnette::fakes::RecordedRequest;
namespace http = varnette::http;
namespace json = varnette::json;

namespace {

const QByteArray kNavPath = "/x/web-interface/nav";

// Wraps data in a successful answer. It is pasted in unescaped, so it has to be JSON text already.
QByteArray navBody(const QByteArray& data) {
    return R"({"code":0,"message":"0","data":)" + data + "}";
}

// The fractional mid shows that the number is cut to 7, and the two image addresses give a key
// with and without an extension to strip.
const QByteArray kReadyNav = navBody(
    R"({"isLogin":true,"mid":7.9,"uname":"新名字","face":"https://i0.hdslb.com/f.jpg",)"
    R"("wbi_img":{"img_url":"https://i0.hdslb.com/bfs/wbi/7cd084941338484aae1ad9425b84077c.png",)"
    R"("sub_url":"https://i0.hdslb.com/bfs/wbi/4932caff0ff746eab6f01bf08b70ac45"}})");

// The request ends only by the client's own time-out, so a caller should shorten that first.
FakeResponse neverAnswered() {
    FakeResponse response;
    response.neverAnswer = true;
    return response;
}

// The controller against a fake site (main page and API on one server) and a fake store.
class BiliSessionControllerTest : public ::testing::Test {
protected:
    // Call this before using store or controller, which are null until then. The handler keeps its
    // own copy of the page because it outlives this call. The fallback gives unrouted paths, such
    // as the probe's, a successful answer without data.
    void start(std::optional<BiliSession> stored, FakeResponse mainPage = FakeResponse::text("")) {
        server.on("GET", "/", [mainPage](const auto&) { return mainPage; });
        server.setFallback([](const auto&) { return FakeResponse::json(R"({"code":0})"); });
        store = std::make_shared<FakeSessionStore>(std::move(stored));
        controller = std::make_unique<BiliSessionController>(store, client);
    }
    // The Cookie header that a request started now carries.
    QByteArray cookieNow() {
        // Sends through the client that the controller was given, so the header shows what the
        // controller last set. It also adds a request to the server's log, so count requests
        // before calling it.
        await(client.get(QStringLiteral("/probe")));
        return cookieSent(server.requests().last());
    }
    QList<QByteArray> pathsRequested() const {
        QList<QByteArray> paths;
        for (const RecordedRequest& request : server.requests()) {
            paths.append(request.path);
        }
        return paths;
    }

    // The order of these members matters: the client needs the server's address, and destruction
    // runs backwards, so the controller goes before the client it uses.
    FakeHttpServer server;
    BiliClient client{hostsAt(server)};
    std::shared_ptr<FakeSessionStore> store;
    std::unique_ptr<BiliSessionController> controller;
};

} // namespace

TEST_F(BiliSessionControllerTest, FirstStartStoresTheSiteCookiesWithoutAnAccountCheck) {
    start(std::nullopt, FakeResponse::text("<html></html>")
                            .withHeader("Set-Cookie", "buvid3=B3; Path=/; Domain=.bilibili.com")
                            .withHeader("set-cookie", "b_nut=100; Max-Age=31536000"));
    EXPECT_EQ(cookieNow(), "<none>");

    const auto result = await(controller->bootstrap());

    ASSERT_TRUE(result);
    EXPECT_EQ(result->cookie, QStringLiteral("buvid3=B3; b_nut=100"));
    EXPECT_EQ(result->buvid3, QStringLiteral("B3"));
    EXPECT_FALSE(result->isLoggedIn());
    EXPECT_EQ(store->stored, result);
    EXPECT_EQ(controller->state(), result);
    // A session without a sign-in has nothing to check, so start-up stops after the main page.
    EXPECT_FALSE(pathsRequested().contains(kNavPath));
    EXPECT_EQ(cookieNow(), "buvid3=B3; b_nut=100");
}

TEST_F(BiliSessionControllerTest, WarmupWithoutCookiesChangesNothing) {
    start(std::nullopt);
    EXPECT_EQ(await(controller->bootstrap()), std::nullopt);
    // With no session at all the warm-up answers an empty one, while bootstrap above answers none;
    // neither is saved.
    EXPECT_EQ(await(controller->warmupBaseCookies()), BiliSession{});
    EXPECT_EQ(store->saves, 0);
    EXPECT_EQ(server.requests().first().header("Accept"), "application/json, text/plain, */*");
}

TEST_F(BiliSessionControllerTest, BuildRestoresTheStoredSessionAndItsCookie) {
    start(signedInSession());
    // Building the controller is enough to restore state and cookie; bootstrap has not run.
    EXPECT_EQ(controller->state(), signedInSession());
    EXPECT_EQ(cookieNow(), signedInSession().cookie.toUtf8());
}

TEST_F(BiliSessionControllerTest, BootstrapSignsOutOnlyWhenTheSiteRejectsTheSignIn) {
    struct Case {
        const char* what;
        FakeResponse nav;
        bool signedOut;
    };
    // The site rejects the sign-in only by a missing or false isLogin or by code -101. The other
    // rows say nothing about the account: an overloaded or blocking server, a page instead of
    // JSON, another code, a field of the wrong kind, or silence.
    const Case cases[] = {
        {"isLogin false", FakeResponse::json(navBody(R"({"isLogin":false})")), true},
        {"isLogin missing", FakeResponse::json(navBody("{}")), true},
        {"code -101", FakeResponse::json(R"({"code":-101,"message":"账号未登录"})"), true},
        {"status 503", FakeResponse::text("busy", 503), false},
        {"status 412", FakeResponse::text("blocked", 412), false},
        {"HTML page", FakeResponse::text("<html></html>", 200, "text/html"), false},
        {"other code", FakeResponse::json(R"({"code":-352,"message":"风控校验失败"})"), false},
        {"wrong kind", FakeResponse::json(navBody(R"({"isLogin":true,"mid":"7","wbi_img":{}})")),
         false},
        {"time-out", neverAnswered(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHttpServer site;
        const FakeResponse nav = c.nav;
        site.on("GET", "/", [](const auto&) { return FakeResponse::text(""); });
        site.on("GET", kNavPath, [nav](const auto&) { return nav; });
        BiliClient siteClient(hostsAt(site));
        if (nav.neverAnswer) {
            // Changes a copy of the present options and sets it back, so the other settings
            // survive; 200 ms keeps the time-out row short.
            http::BaseOptions options = siteClient.client().options();
            options.timeouts.receive = std::chrono::milliseconds(200);
            siteClient.client().setOptions(options);
        }
        auto siteStore = std::make_shared<FakeSessionStore>(signedInSession());
        BiliSessionController sessions(siteStore, siteClient);

        // Failures of the account check do not come out as exceptions here; bootstrap answers with
        // the session it kept.
        const auto result = await(sessions.bootstrap());

        const BiliSession expected =
            c.signedOut ? signedInSession().clearAuth() : signedInSession();
        EXPECT_EQ(result, expected);
        EXPECT_EQ(sessions.state(), expected);
        EXPECT_EQ(siteStore->stored, expected);
        // The main page sets no cookies here, so the only possible save is the sign-out. The count
        // also catches a needless save of an equal session.
        EXPECT_EQ(siteStore->saves, c.signedOut ? 1 : 0);
    }
}

TEST_F(BiliSessionControllerTest, BootstrapFailsWithTheWarmupAndKeepsEverything) {
    // Listening and closing again yields a port that was free a moment ago, so connecting to it is
    // refused at once.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    BiliClient offline(BiliSiteHosts::allAt(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    auto offlineStore = std::make_shared<FakeSessionStore>(signedInSession());
    BiliSessionController sessions(offlineStore, offline);

    // Unlike a failed account check, a failed main page request reaches the caller.
    failureOf<http::HttpException>(sessions.bootstrap());

    EXPECT_EQ(sessions.state(), signedInSession());
    EXPECT_EQ(offlineStore->stored, signedInSession());
    EXPECT_EQ(offlineStore->saves, 0);
}

TEST_F(BiliSessionControllerTest, RefreshTakesProfileAndKeysFromTheAccountCheck) {
    BiliSession stored = signedInSession();
    // Starts without this key, so the one expected below can only come from the answer.
    stored.imgKey.reset();
    start(stored);
    server.on("GET", kNavPath, [](const auto&) { return FakeResponse::json(kReadyNav); });

    const auto refreshed = await(controller->refreshSessionFromNav());

    // Starting from a copy of the stored session pins that the cookie and credentials pass through
    // unchanged.
    BiliSession expected = stored;
    expected.mid = 7;
    expected.uname = QStringLiteral("新名字");
    expected.face = QStringLiteral("https://i0.hdslb.com/f.jpg");
    expected.imgKey = QStringLiteral("7cd084941338484aae1ad9425b84077c");
    expected.subKey = QStringLiteral("4932caff0ff746eab6f01bf08b70ac45");
    EXPECT_EQ(refreshed, expected);
    EXPECT_TRUE(refreshed.isReady());
    EXPECT_EQ(controller->state(), expected);
    EXPECT_EQ(store->stored, expected);
    EXPECT_EQ(cookieSent(server.requests().last()), stored.cookie.toUtf8());

    // Fields the answer leaves out become absent, whatever the session had.
    server.on("GET", kNavPath, [](const auto&) {
        // wbi_img may be an empty object, which gives absent keys; a null in its place is an
        // error, as the next test shows.
        return FakeResponse::json(navBody(R"({"isLogin":true,"wbi_img":{}})"));
    });
    const auto sparse = await(controller->refreshSessionFromNav());
    EXPECT_EQ(sparse.uname, std::nullopt);
    EXPECT_EQ(sparse.mid, std::nullopt);
    EXPECT_EQ(sparse.imgKey, std::nullopt);
    EXPECT_EQ(sparse.sessData, stored.sessData);
}

TEST_F(BiliSessionControllerTest, RefreshFailuresChangeNothing) {
    start(signedInSession());
    struct Case {
        QByteArray body;
        QString message;
    };
    // A code other than 0 fails with the site's own message, or with a fixed text when there is
    // none. The string "true" does not count as signed in.
    const Case cases[] = {
        {"[]", "Unexpected response format."},
        {R"({"code":0,"data":"x"})", "Unexpected response format."},
        {navBody(R"({"isLogin":true,"wbi_img":null})"), "Unexpected response format."},
        {R"({"code":-400,"message":"请求错误"})", "请求错误"},
        {R"({"code":-400})", "Request failed."},
        {navBody(R"({"isLogin":"true","wbi_img":{}})"),
         "Current Bilibili cookie is no longer valid."},
    };
    for (const auto& c : cases) {
        // Registering the path again replaces the previous row's answer.
        server.on("GET", kNavPath,
                  [body = c.body](const auto&) { return FakeResponse::json(body); });
        EXPECT_EQ(failureOf<BiliSessionException>(controller->refreshSessionFromNav()), c.message)
            << c.body.toStdString();
    }
    server.on("GET", kNavPath, [](const auto&) {
        return FakeResponse::json(navBody(R"({"isLogin":true,"uname":3,"wbi_img":{}})"));
    });
    // A profile field of the wrong kind fails with the JSON layer's exception instead of a
    // BiliSessionException, so callers have two kinds to expect.
    failureOf<json::TypeError>(controller->refreshSessionFromNav());
    EXPECT_EQ(controller->state(), signedInSession());
    EXPECT_EQ(store->saves, 0);
}

TEST_F(BiliSessionControllerTest, RefreshWithoutASignedInSessionSendsNothing) {
    start(signedInSession().clearAuth());
    EXPECT_EQ(failureOf<BiliSessionException>(controller->refreshSessionFromNav()),
              QStringLiteral("No logged-in Bilibili session available."));
    // The refusal comes before any request, and building the controller sends none either.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(BiliSessionControllerKeys, KeyIsTheLastPathSegmentWithoutItsExtension) {
    struct Case {
        std::optional<QString> url;
        std::optional<QString> key;
    };
    // Only the last dot starts an extension, so "a.b.webp" gives "a.b", and a leading dot starts
    // none. An address without a last segment gives an empty key, whereas an empty or absent
    // address gives no key.
    const Case cases[] = {
        {"https://i0.hdslb.com/bfs/wbi/7cd08494.png", "7cd08494"},
        {"https://i0.hdslb.com/bfs/wbi/4932caff", "4932caff"},
        {"https://i0.hdslb.com/bfs/wbi/a.b.webp", "a.b"},
        {"https://i0.hdslb.com/bfs/wbi/.hidden", ".hidden"},
        {"https://i0.hdslb.com/", ""},
        {"https://i0.hdslb.com", ""},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BiliSessionController::_extractKeyFromUrl(c.url), c.key)
            << c.url.value_or("<absent>").toStdString();
    }
    // The bracket is never closed, so the address cannot be parsed; that throws instead of giving
    // an absent key.
    EXPECT_THROW(BiliSessionController::_extractKeyFromUrl(QStringLiteral("http://[::1/x.png")),
                 json::FormatError);
}

TEST_F(BiliSessionControllerTest, AdoptionLaysTheSignInCookiesOverTheWarmupOnes) {
    start(std::nullopt, FakeResponse::text("")
                            .withHeader("Set-Cookie", "buvid3=WARM")
                            .withHeader("Set-Cookie", "b_nut=1")
                            .withHeader("Set-Cookie", "SESSDATA=OLD"));
    await(controller->warmupBaseCookies());
    BiliSession signIn;
    signIn.sessData = QStringLiteral("SECRET_NEW");
    signIn.biliJct = QStringLiteral("SECRET_J");
    signIn.dedeUserId = QStringLiteral("9");
    signIn.refreshToken = QStringLiteral("SECRET_R");
    signIn.cookie = QStringLiteral("SESSDATA=SECRET_NEW; bili_jct=SECRET_J; DedeUserID=9");

    const auto adopted = await(controller->adoptAuthenticatedSession(signIn));

    // The warm-up left buvid3, b_nut and SESSDATA=OLD. The new SESSDATA replaces the old in third
    // place, and the two names the warm-up lacked follow at the end.
    EXPECT_EQ(adopted.cookie, QStringLiteral("buvid3=WARM; b_nut=1; SESSDATA=SECRET_NEW; "
                                             "bili_jct=SECRET_J; DedeUserID=9"));
    // The sign-in leaves this field unset, so it is filled from the merged cookie.
    EXPECT_EQ(adopted.buvid3, QStringLiteral("WARM"));
    EXPECT_EQ(adopted.sessData, signIn.sessData);
    EXPECT_EQ(adopted.refreshToken, signIn.refreshToken);
    EXPECT_TRUE(adopted.isLoggedIn());
    EXPECT_FALSE(adopted.hasProfile());
    EXPECT_EQ(store->stored, adopted);
    EXPECT_EQ(cookieNow(), adopted.cookie.toUtf8());

    // A buvid3 that the sign-in brings itself wins over the one from the warm-up.
    signIn.cookie += QStringLiteral("; buvid3=SIGNIN");
    EXPECT_EQ(await(controller->adoptAuthenticatedSession(signIn)).buvid3,
              QStringLiteral("SIGNIN"));
}

TEST_F(BiliSessionControllerTest, ClearSessionDropsTheStoreStateAndCookie) {
    start(signedInSession());
    await(controller->clearSession());
    EXPECT_EQ(store->clears, 1);
    EXPECT_EQ(store->stored, std::nullopt);
    EXPECT_EQ(controller->state(), std::nullopt);
    EXPECT_EQ(cookieNow(), "<none>");
}

TEST_F(BiliSessionControllerTest, ClearSessionLeavesTheCookieOfASignInAdoptedMeanwhile) {
    start(signedInSession());
    // Holds the sign-out at the store, so that the adoption below starts before it has ended.
    store->completionDelay = std::chrono::milliseconds(200);
    // A QCoro task starts running when called, so the sign-out is already under way here though it
    // is awaited later.
    auto signingOut = controller->clearSession();
    BiliSession signIn;
    signIn.sessData = QStringLiteral("SECRET_QR");
    signIn.biliJct = QStringLiteral("SECRET_QRJ");
    signIn.dedeUserId = QStringLiteral("77");
    signIn.cookie = QStringLiteral("SESSDATA=SECRET_QR");

    const auto adopted = await(controller->adoptAuthenticatedSession(signIn));
    await(std::move(signingOut));

    // Had the sign-out finished its work regardless, the new account would have lost its state or
    // its cookie.
    EXPECT_EQ(controller->state(), adopted);
    EXPECT_EQ(store->stored, adopted);
    EXPECT_EQ(cookieNow(), adopted.cookie.toUtf8());
}

// The controller goes away while its store is still saving. A successor built in the same
// storage makes any later read of the old controller visible: an operation that ends then
// must answer without touching it.
TEST(BiliSessionControllerGone, AnOperationEndingAfterTheControllerWentReadsNothingOfIt) {
    using Operation =
        std::function<QCoro::Task<std::optional<BiliSession>>(BiliSessionController&)>;
    struct Case {
        const char* what;
        std::optional<BiliSession> stored;
        QByteArray nav;
        // Which save, counted from 1, is in progress when the controller is destroyed.
        int interruptedSave;
        Operation run;
        // What the caller gets once the controller is gone, whatever the operation had worked out
        // by then.
        std::optional<BiliSession> answer;
    };
    BiliSession signIn;
    signIn.sessData = QStringLiteral("SECRET_QR");
    signIn.biliJct = QStringLiteral("SECRET_QRJ");
    signIn.dedeUserId = QStringLiteral("77");
    signIn.cookie = QStringLiteral("SESSDATA=SECRET_QR");
    // The start-up row waits for its second save: the first stores the main page's buvid3, the
    // second the session without its sign-in. The account check answers with the session it began
    // with, not with the new profile.
    const Case cases[] = {
        {"warm-up", std::nullopt, kReadyNav, 1,
         [](BiliSessionController& c) -> QCoro::Task<std::optional<BiliSession>> {
             co_return co_await c.warmupBaseCookies();
         },
         BiliSession{}},
        {"account check", signedInSession(), kReadyNav, 1,
         [](BiliSessionController& c) -> QCoro::Task<std::optional<BiliSession>> {
             co_return co_await c.refreshSessionFromNav();
         },
         signedInSession()},
        {"adoption", std::nullopt, kReadyNav, 1,
         [signIn](BiliSessionController& c) -> QCoro::Task<std::optional<BiliSession>> {
             // The captured sign-in lives in the lambda, not in the coroutine's frame, so the
             // table must outlive the task; it does, as each task is awaited inside the loop.
             co_return co_await c.adoptAuthenticatedSession(signIn);
         },
         BiliSession{}},
        {"start-up sign-out", signedInSession(), navBody(R"({"isLogin":false})"), 2,
         [](BiliSessionController& c) -> QCoro::Task<std::optional<BiliSession>> {
             co_return co_await c.bootstrap();
         },
         std::nullopt},
    };
    BiliSession successorSession = signedInSession();
    // A name found in no other session here, so an answer taken from the successor would stand
    // out.
    successorSession.uname = QStringLiteral("后来者");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHttpServer site;
        site.on("GET", "/", [](const auto&) {
            return FakeResponse::text("").withHeader("Set-Cookie", "buvid3=W");
        });
        site.on("GET", kNavPath, [nav = c.nav](const auto&) { return FakeResponse::json(nav); });
        BiliClient siteClient(hostsAt(site));
        auto siteStore = std::make_shared<FakeSessionStore>(c.stored);
        siteStore->completionDelay = std::chrono::milliseconds(100);
        // Raw storage lets both controllers occupy the same address in turn. Nothing destroys them
        // automatically, hence the explicit destructor calls.
        alignas(BiliSessionController) std::byte storage[sizeof(BiliSessionController)];

        auto* first = new (storage) BiliSessionController(siteStore, siteClient);
        auto running = c.run(*first);
        // The store has counted the save but completes it only after its delay, which leaves the
        // operation suspended inside it.
        EXPECT_TRUE(spinUntil([&] { return siteStore->saves == c.interruptedSave; }));
        first->~BiliSessionController();
        auto* successor = new (storage)
            BiliSessionController(std::make_shared<FakeSessionStore>(successorSession), siteClient);

        // The operation resumes while the successor is alive in the old place, so the successor
        // may be destroyed only afterwards.
        EXPECT_EQ(await(std::move(running)), c.answer);
        successor->~BiliSessionController();
    }
}

TEST_F(BiliSessionControllerTest, FailedSaveRestoresTheCookieHeaderAndKeepsTheState) {
    start(signedInSession());
    store->failSaves = true;
    BiliSession other = signedInSession();
    other.cookie = QStringLiteral("SESSDATA=SECRET_OTHER");

    // The client already carries the new cookie while the save runs, so a failed save has to put
    // the old one back.
    EXPECT_THROW(await(controller->adoptAuthenticatedSession(other)), std::runtime_error);

    EXPECT_EQ(controller->state(), signedInSession());
    EXPECT_EQ(cookieNow(), signedInSession().cookie.toUtf8());
}

TEST_F(BiliSessionControllerTest, SlowAccountCheckNeverOverwritesASignInAdoptedMeanwhile) {
    // Either answer would do harm if applied late: the first puts the old account's profile into
    // the new session, the second signs the new account out.
    for (const QByteArray& navAnswer : {kReadyNav, navBody(R"({"isLogin":false})")}) {
        SCOPED_TRACE(navAnswer.toStdString());
        FakeHttpServer site;
        site.on("GET", "/", [](const auto&) { return FakeResponse::text(""); });
        FakeResponse slow = FakeResponse::json(navAnswer);
        // Keeps the account check open long enough for the adoption to finish first.
        slow.headerDelay = std::chrono::milliseconds(300);
        site.enqueue("GET", kNavPath, slow);
        BiliClient siteClient(hostsAt(site));
        auto siteStore = std::make_shared<FakeSessionStore>(signedInSession());
        BiliSessionController sessions(siteStore, siteClient);

        auto startUp = sessions.bootstrap();
        // The second request is the account check, after the main page, so by now it is waiting
        // for its answer. Going on without it would not test the overlap.
        ASSERT_TRUE(spinUntil([&] { return site.requests().size() == 2; }));
        BiliSession signIn;
        signIn.sessData = QStringLiteral("SECRET_QR");
        signIn.biliJct = QStringLiteral("SECRET_QRJ");
        signIn.dedeUserId = QStringLiteral("77");
        signIn.cookie = QStringLiteral("SESSDATA=SECRET_QR");
        const auto adopted = await(sessions.adoptAuthenticatedSession(signIn));

        // Start-up drops its outdated answer and returns the session that is current when it ends.
        EXPECT_EQ(await(std::move(startUp)), adopted);
        EXPECT_EQ(sessions.state(), adopted);
        EXPECT_EQ(siteStore->stored, adopted);
    }
}
