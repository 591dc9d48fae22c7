/*
 * Tests the repository by itself, with a fake server, a client and no container, so replies are
 * judged without the controller's states in between. Code requests and polls report a bad reply by
 * throwing a `BiliAuthException`, while a sign-out puts its refusals into the returned
 * `LogoutResult`. Each test queues one reply per call and compares the parsed result or the
 * failure's text, and some also look at the request that was sent.
 */
#include "app/feature/auth/data/bili_auth_repository.h"

#include "app/feature/auth/data/bili_auth_exception.h"
#include "tests/app/feature/auth/auth_site_fixture.h"

#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeHttpServer;
using varnette::fakes::FakeResponse;

namespace {

// The order of the members matters: the client takes its hosts from the server, and the repository
// takes the client, so each has to be built before the next.
class BiliAuthRepositoryTest : public ::testing::Test {
protected:
    FakeHttpServer server;
    BiliClient client{hostsAt(server)};
    BiliAuthRepository repository{client};
};

// Changes the token field alone. The session's `cookie` text keeps its old value, which the
// sign-out test relies on when it compares the Cookie header.
BiliSession sessionWithJct(const QString& jct) {
    BiliSession session = signedInSession();
    session.biliJct = jct;
    return session;
}

} // namespace

TEST_F(BiliAuthRepositoryTest, GenerateReadsTheAddressAndKeyAndRefusesAFailedReply) {
    server.enqueue("GET", kGeneratePath, FakeResponse::json(generateBody()));
    const BiliQrCodeSession code = await(repository.generateQrCode());
    EXPECT_EQ(code.url, QString::fromUtf8(kQrAddress));
    EXPECT_EQ(code.qrcodeKey, QStringLiteral("SECRET_QR_KEY"));
    EXPECT_FALSE(code.toString().contains(QLatin1String("SECRET_QR_KEY")));
    EXPECT_TRUE(server.requests().last().rawQuery.isEmpty());

    // A reply without "url" is accepted and gives an empty address; it is a missing or wrongly
    // typed "data" that is refused, as the table below shows.
    server.enqueue("GET", kGeneratePath,
                   FakeResponse::json(R"({"code":0,"data":{"qrcode_key":"k"}})"));
    EXPECT_EQ(await(repository.generateQrCode()), (BiliQrCodeSession{QString(), "k"}));

    // A site message is passed on when there is one, even if the code is missing; {"code":86000}
    // without one gives "Request failed.". A body that is no JSON object, or a code 0 whose "data"
    // is absent or a list, gives "Unexpected response format.".
    const struct {
        QByteArray body;
        QString message;
    } failures[] = {
        {R"({"code":-400,"message":"请求错误"})", QStringLiteral("请求错误")},
        {R"({"code":86000})", QStringLiteral("Request failed.")},
        {R"({"message":"no code"})", QStringLiteral("no code")},
        {R"([1,2])", QStringLiteral("Unexpected response format.")},
        {R"({"code":0,"data":[]})", QStringLiteral("Unexpected response format.")},
        {R"({"code":0})", QStringLiteral("Unexpected response format.")},
        {"<html>busy</html>", QStringLiteral("Unexpected response format.")},
    };
    for (const auto& failure : failures) {
        server.enqueue("GET", kGeneratePath, FakeResponse::json(failure.body));
        EXPECT_EQ(failureOf<BiliAuthException>(repository.generateQrCode()), failure.message)
            << failure.body.toStdString();
    }
}

TEST_F(BiliAuthRepositoryTest, AConfirmedPollBuildsTheSessionFromItsCookiesInHeaderOrder) {
    // Adds three headers that yield no cookie: one without "=", one without a name and one with an
    // empty value. The cookie text expected below still has just the four real pairs, joined with
    // "; " in the order they were sent.
    server.enqueue("GET", kPollPath,
                   confirmedPoll()
                       .withHeader("Set-Cookie", "noequals; Path=/")
                       .withHeader("Set-Cookie", "=nameless")
                       .withHeader("Set-Cookie", "empty=; Max-Age=0"));
    const PollQrCodeResult result = await(repository.pollQrCode(QStringLiteral("SECRET_QR_KEY")));

    EXPECT_EQ(server.requests().last().queryValue(u"qrcode_key"), QStringLiteral("SECRET_QR_KEY"));
    EXPECT_EQ(result.code, 0);
    ASSERT_TRUE(result.session);
    EXPECT_EQ(result.session->sessData, QStringLiteral("SECRET_SESS_NEW"));
    EXPECT_EQ(result.session->biliJct, QStringLiteral("SECRET_JCT_NEW"));
    EXPECT_EQ(result.session->dedeUserId, QStringLiteral("777"));
    EXPECT_EQ(result.session->refreshToken, QStringLiteral("SECRET_REFRESH"));
    EXPECT_EQ(result.session->cookie,
              QStringLiteral("SESSDATA=SECRET_SESS_NEW; bili_jct=SECRET_JCT_NEW; DedeUserID=777; "
                             "sid=s1"));
    // The poll reply carries no account details, so these fields stay empty until the account has
    // been read.
    EXPECT_FALSE(result.session->mid || result.session->uname || result.session->imgKey);
}

TEST_F(BiliAuthRepositoryTest, PollCodesWithoutASessionAndAConfirmationMissingACookie) {
    server.enqueue("GET", kPollPath, FakeResponse::json(pollBody(86101, "未扫码")));
    EXPECT_EQ(await(repository.pollQrCode("k")), (PollQrCodeResult{86101, "未扫码", {}}));
    // An empty "data" must not pass for a confirmation just because the outer code is 0. The
    // missing inner code becomes -1 with a text of its own.
    server.enqueue("GET", kPollPath, FakeResponse::json(R"({"code":0,"data":{}})"));
    EXPECT_EQ(await(repository.pollQrCode("k")), (PollQrCodeResult{-1, "Unknown login state", {}}));

    // Inner code 0 with two of the needed cookies: DedeUserID is missing, so the call throws and
    // no half-filled session is returned.
    server.enqueue("GET", kPollPath,
                   FakeResponse::json(pollBody(0, ""))
                       .withHeader("Set-Cookie", "SESSDATA=SECRET_S; Path=/")
                       .withHeader("Set-Cookie", "bili_jct=SECRET_J; Path=/"));
    EXPECT_EQ(failureOf<BiliAuthException>(repository.pollQrCode("k")),
              QStringLiteral("Login succeeded, but cookies are missing."));
}

TEST_F(BiliAuthRepositoryTest, SignOutSendsTheFormWithTheSessionCookieAndJudgesTheReply) {
    // JSON replies are judged by code and status: code 0 with status false is still a failure. A
    // reply in plain text counts as success, even if blank, unless it sets a bili_jct cookie
    // again. A failure row without a message, such as the 500 reply, asks for any non-empty
    // message.
    const struct {
        FakeResponse reply;
        LogoutResult expected;
    } cases[] = {
        {FakeResponse::json(R"({"code":0,"status":true,"ts":1})"), {true, std::nullopt}},
        {FakeResponse::json(R"({"code":0,"status":false})"),
         {false, QStringLiteral("退出登录失败")}},
        {FakeResponse::json(R"({"code":2202,"message":"csrf 校验失败"})"),
         {false, QStringLiteral("csrf 校验失败")}},
        {FakeResponse::json(R"([0])"), {false, QStringLiteral("Unexpected response format.")}},
        {FakeResponse::text("logged out"), {true, std::nullopt}},
        {FakeResponse::text("   "), {true, std::nullopt}},
        {FakeResponse::text("logged out").withHeader("Set-Cookie", "bili_jct=SECRET_X; Path=/"),
         {false, QStringLiteral("退出接口未返回可识别的成功结果")}},
        {FakeResponse::text("oops", 500), {false, std::nullopt}},
    };
    for (const auto& each : cases) {
        server.enqueue("POST", kLogoutPath, each.reply);
        // The space in the token is there for the form encoding, which is checked after the loop.
        const LogoutResult result = await(repository.logout(sessionWithJct("SECRET JCT")));
        EXPECT_EQ(result.success, each.expected.success) << each.reply.body.toStdString();
        if (each.expected.message) {
            EXPECT_EQ(result.message, each.expected.message) << each.reply.body.toStdString();
        } else if (!each.expected.success) {
            EXPECT_TRUE(result.message && !result.message->isEmpty());
        }
    }
    const auto& sent = server.requests().last();
    EXPECT_EQ(sent.method, "POST");
    // Form encoding turns the space into "+", ":" into %3A and "/" into %2F.
    EXPECT_EQ(sent.body, "biliCSRF=SECRET+JCT&gourl=https%3A%2F%2Fwww.bilibili.com");
    // The header is the session's stored cookie text, not one put together again from the fields,
    // so the changed token does not appear in it.
    EXPECT_EQ(sent.header("Cookie"), signedInSession().cookie.toUtf8());
    EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(BiliAuthRepositoryTest, SigningOutWithoutASignInSendsNothing) {
    BiliSession session = signedInSession();
    // Clearing this one field is enough for the session to count as not signed in, although its
    // cookie text and token are still there. The repository then answers without sending a
    // request.
    session.dedeUserId.clear();
    EXPECT_EQ(await(repository.logout(session)),
              (LogoutResult{false, QStringLiteral("当前没有可注销的登录态")}));
    EXPECT_TRUE(server.requests().isEmpty());
}
