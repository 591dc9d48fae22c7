/*
 * Checks how BiliApiClient turns the answers of a fake server into a JSON envelope or an
 * exception, and how it signs a call. startWith builds a provider container with the site hosts
 * and the session store overridden, and api() reads the client from it, so startWith has to come
 * first. A failing HTTP status is reported even over a good envelope, and the kind of the message
 * matters only when the code is not 0. Signed calls need a stored session with its keys and
 * otherwise fail before anything is sent.
 */
#include "app/core/bili/bili_api_client.h"

#include "app/core/bili/bili_api_exception.h"
#include "platform/json/json_errors.h"
#include "tests/app/core/bili/bili_test_support.h"

#include <QDateTime>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeHttpServer;
using varnette::fakes::FakeResponse;
namespace http = varnette::http;
namespace json = varnette::json;
namespace state = varnette::state;

namespace {

// A run's container whose site is the fake server and whose stored session is `stored`.
class BiliApiClientTest : public ::testing::Test {
protected:
    // May be called again within a test: the new container replaces the old one, while the server
    // and its list of requests stay.
    void startWith(std::optional<BiliSession> stored) {
        store = std::make_shared<FakeSessionStore>(std::move(stored));
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            biliSiteHostsProvider.overrideWith([this](auto&) { return hostsAt(server); }),
            biliSessionStoreOverride(store)});
    }
    BiliApiClient& api() { return container->read(biliApiClientProvider); }

    // Declared before the container, so the container and the client in it are destroyed first.
    FakeHttpServer server;
    std::shared_ptr<FakeSessionStore> store;
    std::unique_ptr<state::ProviderContainer> container;
};

} // namespace

TEST_F(BiliApiClientTest, EnvelopeFailuresBecomeApiExceptionsWithTheirCode) {
    startWith(std::nullopt);
    struct Case {
        FakeResponse answer;
        QString message;
        std::optional<int> code;
    };
    // A missing code counts as -1, and a missing or null message becomes the general text. A
    // fractional code is cut, not rounded: 62002.9 gives 62002. A body that is no JSON object
    // yields an exception without a code.
    const Case cases[] = {
        {FakeResponse::json(R"({"code":-101,"message":"账号未登录","data":null})"), "账号未登录",
         -101},
        {FakeResponse::json(R"({"message":"no code"})"), "no code", -1},
        {FakeResponse::json(R"({"code":-400,"message":null})"), "Request failed.", -400},
        {FakeResponse::json(R"({"code":62002.9})"), "Request failed.", 62002},
        {FakeResponse::text("<!DOCTYPE html><html></html>", 200, "text/html"),
         "Unexpected response format.", std::nullopt},
        {FakeResponse::json("[1,2]"), "Unexpected response format.", std::nullopt},
        {FakeResponse::json("{not json"), "Unexpected response format.", std::nullopt},
    };
    for (const auto& c : cases) {
        server.enqueue("GET", "/x/web-interface/view", c.answer);
        try {
            await(api().getJson(QStringLiteral("/x/web-interface/view")));
            // Does not end the test, so the remaining answers are still checked.
            ADD_FAILURE() << "no failure for " << c.answer.body.toStdString();
        } catch (const BiliApiException& error) {
            EXPECT_EQ(error.message(), c.message) << c.answer.body.toStdString();
            EXPECT_EQ(error.code(), c.code) << c.answer.body.toStdString();
        }
    }
}

TEST_F(BiliApiClientTest, TransportFailuresAndWrongKindsAreNotApiExceptions) {
    startWith(std::nullopt);
    // The envelope says success, but the status 412 wins and surfaces as an HttpException.
    server.enqueue("GET", "/x", FakeResponse::json(R"({"code":0})", 412));
    const auto error = failureOf<http::HttpException>(api().getJson(QStringLiteral("/x")));
    EXPECT_TRUE(error.contains(QLatin1String("412"))) << error.toStdString();

    // A code or message of the wrong JSON kind is a type error, not an API failure. The message 5
    // matters only because the code 1 calls for a message; beside a code of 0 it would pass.
    for (const char* body : {R"({"code":"0"})", R"({"code":1,"message":5})"}) {
        server.enqueue("GET", "/x", FakeResponse::json(body));
        EXPECT_THROW(await(api().getJson(QStringLiteral("/x"))), json::TypeError) << body;
    }
}

TEST_F(BiliApiClientTest, SuccessReturnsTheWholeEnvelopeAndSendsTheQueryUnchanged) {
    startWith(std::nullopt);
    server.enqueue("GET", "/x/web-interface/ranking/v2", FakeResponse::json(R"({"code":0})"));
    const BiliQuery query{{QStringLiteral("rid"), 3},
                          {QStringLiteral("type"), QStringLiteral("all")},
                          {QStringLiteral("note"), QStringLiteral("a(b)*")}};

    const auto envelope =
        await(api().getJson(QStringLiteral("/x/web-interface/ranking/v2"), query));

    EXPECT_EQ(envelope, QJsonObject({{"code", 0}}));
    // The pairs keep the caller's order, and parentheses and the asterisk are percent-encoded too:
    // a(b)* goes out as a%28b%29%2A.
    EXPECT_EQ(server.requests().last().rawQuery, "rid=3&type=all&note=a%28b%29%2A");
}

TEST_F(BiliApiClientTest, ASuccessIsReturnedWhateverKindItsMessageIs) {
    startWith(std::nullopt);
    // The code 0.5 is cut to 0 and so counts as a success, like the two plain zeros.
    for (const QByteArray body : {R"({"code":0,"message":0})", R"({"code":0,"message":["x"]})",
                                  R"({"code":0.5,"message":false,"data":{}})"}) {
        server.enqueue("GET", "/x", FakeResponse::json(body));
        EXPECT_EQ(await(api().getJson(QStringLiteral("/x"))),
                  QJsonDocument::fromJson(body).object())
            << body.toStdString();
    }
}

TEST_F(BiliApiClientTest, SignedCallSendsTheCallersValuesPlusTheSignature) {
    startWith(signedInSession());
    server.enqueue("GET", "/x/web-interface/wbi/search/type", FakeResponse::json(R"({"code":0})"));
    const BiliQuery query{{QStringLiteral("keyword"), QStringLiteral("周杰伦 (live)")},
                          {QStringLiteral("page"), 1}};
    // Kept for comparison after the call: signing adds its pairs to what is sent, not to the
    // caller's query.
    const BiliQuery original = query;

    await(api().getJson(QStringLiteral("/x/web-interface/wbi/search/type"), query, {}, true));

    EXPECT_EQ(query, original);
    const auto& sent = server.requests().last();
    // The two given pairs plus wts and w_rid.
    ASSERT_EQ(sent.query.size(), 4);
    EXPECT_EQ(sent.queryValue(u"keyword"), QStringLiteral("周杰伦 (live)"));
    EXPECT_EQ(sent.queryValue(u"page"), QStringLiteral("1"));
    const qint64 wts = sent.queryValue(u"wts")->toLongLong();
    // wts is the time of signing in seconds, so it is compared with a slack of 5. w_rid changes
    // with it, which leaves only its length to check.
    EXPECT_NEAR(wts, QDateTime::currentSecsSinceEpoch(), 5);
    EXPECT_EQ(sent.queryValue(u"w_rid")->size(), 32);
    EXPECT_EQ(cookieSent(sent), signedInSession().cookie.toUtf8())
        << "the controller's Cookie goes with the JSON calls: one client for the run";
}

TEST_F(BiliApiClientTest, SignedCallWithoutSessionOrKeysSendsNothing) {
    startWith(std::nullopt);
    try {
        await(api().getJson(QStringLiteral("/x/player/wbi/playurl"), {}, {}, true));
        ADD_FAILURE() << "signed without a session";
    } catch (const BiliApiException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Bilibili session is required for WBI APIs."));
        EXPECT_EQ(error.code(), std::nullopt);
    }

    // With a session that lacks a key it is the signing that fails, so the exception has another
    // type than without a session.
    BiliSession noKeys = signedInSession();
    noKeys.imgKey.reset();
    startWith(noKeys);
    EXPECT_THROW(await(api().getJson(QStringLiteral("/x/player/wbi/playurl"), {}, {}, true)),
                 BiliWbiSignException);
    // Both containers use the same server, so this covers both calls.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(BiliWbiSignerProvider, GivesASignerOnTheSystemClock) {
    state::ProviderContainer container;
    const BiliWbiSigner signer = container.read(biliWbiSignerProvider);
    const auto signedQuery = signer.sign({}, signedInSession());
    // An empty query gains just the two signature pairs, with the time first.
    ASSERT_EQ(signedQuery.size(), 2);
    EXPECT_NEAR(signedQuery[0].second.toDouble(), QDateTime::currentSecsSinceEpoch(), 5);
}
