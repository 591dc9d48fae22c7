// The facade, its provider table and the response handling shared by both services.
#include "tests/fakes/fake_music_services.h"
#include "tests/support/await_task.h"

#include "packages/veltrano/kugou/kugou_provider.h"
#include "packages/veltrano/netease/netease_provider.h"
#include "packages/veltrano/provider_factory.h"
#include "packages/veltrano/tunelink.h"
#include "packages/veltrano/tunelink_json.h"
#include "platform/http/http_client.h"
#include "platform/http/http_exception.h"
#include "platform/json/json_errors.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace varnette;
using namespace varnette::veltrano;
using varnette::fakes::FakeResponse;
using varnette::veltrano::testing::FakeMusicServices;

namespace {

// Fits formatted answers only: for an unformatted one, which holds a json::Value, `std::get`
// throws.
QString tunelinkText(const TunelinkAnswer& answer) {
    return std::get<QString>(answer);
}

} // namespace

// The facade and the factory treat an unknown name differently. The facade falls back to NetEase,
// the factory throws, and both compare names case-sensitively.
TEST(TunelinkFacade, OnlyTheExactNameKugouChoosesKugouAndTheFormatFlagCarriesOver) {
    for (const QString& name :
         {QStringLiteral("netease"), QStringLiteral("Kugou"), QString(), QStringLiteral("qq")}) {
        Tunelink facade(name);
        EXPECT_NE(dynamic_cast<NeteaseProvider*>(&facade.provider()), nullptr)
            << name.toStdString();
    }
    Tunelink facade(QStringLiteral("netease"));
    EXPECT_FALSE(facade.provider().formatOutput());
    // `site` puts another provider in place, so the flag set before it has to be passed on to the
    // new one; otherwise the next answers would come back unformatted.
    facade.format().site(QStringLiteral("kugou"));
    EXPECT_NE(dynamic_cast<KugouProvider*>(&facade.provider()), nullptr);
    EXPECT_TRUE(facade.provider().formatOutput());
    EXPECT_TRUE(facade.formatOutput());

    http::HttpClient client;
    EXPECT_EQ(ProviderFactory::siteNames(), QStringList({"netease", "kugou"}));
    // A try block instead of EXPECT_THROW, because the message is checked too; FAIL covers the
    // case that nothing is thrown.
    try {
        ProviderFactory::create(QStringLiteral("Kugou"), client);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unsupported platform: Kugou");
    }
}

TEST(TunelinkFacade, OwnsAClientWithTwentySecondTimeOutsThatAcceptsEveryStatus) {
    Tunelink facade(QStringLiteral("netease"));
    const http::BaseOptions& options = facade.httpClient().options();
    EXPECT_EQ(options.timeouts.connect, std::chrono::seconds(20));
    EXPECT_EQ(options.timeouts.send, std::chrono::seconds(20));
    EXPECT_EQ(options.timeouts.receive, std::chrono::seconds(20));
    // The client must let bad statuses through, because the body is parsed before the status is
    // judged; a client that threw on a 404 would turn that order round.
    EXPECT_TRUE(options.acceptAnyStatus);
    EXPECT_EQ(options.responseType, http::ResponseType::text);
    EXPECT_TRUE(options.baseUrl.isEmpty());
    EXPECT_TRUE(options.headers.isEmpty());
    // The default headers are handed out as copies.
    http::HttpHeaders copy = facade.provider().requestHeaders();
    copy.set(QStringLiteral("Cookie"), QStringLiteral("x=1"));
    EXPECT_EQ(facade.provider().defaultHeaders().value(u"Cookie"), "os=pc; appver=8.9.70;");
}

// A number counts only if it is stored as an integer or written as plain decimal digits. 2.0 and
// "2.0" both give the fallback of 30 although their value is whole.
TEST(TunelinkOptions, IntegersAndDecimalTextsCountAnythingElseFallsBack) {
    struct Case {
        QVariant value;
        qint64 expected;
    };
    const Case cases[] = {
        {QVariant(10), 10},  {QVariant(QStringLiteral("10")), 10},  {QVariant(10.5), 30},
        {QVariant(2.0), 30}, {QVariant(QStringLiteral("2.0")), 30}, {QVariant(QString()), 30},
        {QVariant(), 30},
    };
    for (const Case& c : cases) {
        TunelinkOptions options;
        // The invalid QVariant stands for a missing key, so nothing is inserted and the lookup
        // itself has to fall back.
        if (c.value.isValid()) {
            options.insert(QStringLiteral("limit"), c.value);
        }
        EXPECT_EQ(intOption(options, QStringLiteral("limit"), 30), c.expected)
            << c.value.toString().toStdString();
    }
}

// `pickList` follows the keys one level at a time and gives an empty list as soon as a level is
// absent or of the wrong type, so callers can loop over the result without checks.
TEST(TunelinkJson, ListPickingNeverFailsOnAMissingOrMistypedLevel) {
    const json::Value root(json::Object{{"result", json::Object{{"songs", json::Array{1, 2}}}},
                                        {"data", json::Array{}},
                                        {"text", "x"}});
    EXPECT_EQ(pickList(root, {"result", "songs"}).size(), 2u);
    // "data" is found but is an array, so it has no member "info" to go on to.
    EXPECT_TRUE(pickList(root, {"data", "info"}).empty());
    // Here the path itself is complete, but it ends at a text instead of a list.
    EXPECT_TRUE(pickList(root, {"text"}).empty());
    EXPECT_TRUE(pickList(root, {"missing", "songs"}).empty());
    EXPECT_TRUE(pickList(json::Value(json::Array{}), {"result"}).empty());
}

// The tests create their facades themselves, since they differ in service, formatting and
// deadline. These are locals, so they are gone before `services` is destroyed.
class TunelinkResponses : public ::testing::Test {
protected:
    FakeMusicServices services;
};

TEST_F(TunelinkResponses, AFormattedSearchWithoutASongListIsAnEmptyListAndEmptyBodiesAreEmpty) {
    // The answer is a proper object that lacks "info"; this is treated as no hits, not as an
    // error.
    services.answerKugou("/api/v3/search/song", FakeResponse::json(R"({"data":{"total":0}})"));
    Tunelink kugou(QStringLiteral("kugou"), services.config());
    kugou.format();
    EXPECT_EQ(tunelinkText(varnette::testing::await(kugou.search(QStringLiteral("x")))), "[]");

    // An empty text is not valid JSON, yet with a good status it counts as an empty answer and is
    // mapped like one.
    services.answerNetease("/eapi/cloudsearch/pc", FakeResponse::text(""));
    services.answerNetease("/eapi/song/lyric", FakeResponse::text(""));
    Tunelink netease(QStringLiteral("netease"), services.config());
    netease.format();
    EXPECT_EQ(tunelinkText(varnette::testing::await(netease.search(QStringLiteral("x")))), "[]");
    // A lyric record always has both keys.
    EXPECT_EQ(tunelinkText(varnette::testing::await(netease.lyric(QStringLiteral("1")))),
              R"({"lyric":"","tlyric":""})");
}

// Three bad statuses with different bodies show the order of the checks: the body is parsed first,
// and only then does the status decide.
TEST_F(TunelinkResponses, ABadStatusIsABadResponseButABodyThatIsNoJsonIsAFormatErrorFirst) {
    services.answerKugou("/api/v3/search/song", FakeResponse::json(R"({"error":"gone"})", 404));
    Tunelink kugou(QStringLiteral("kugou"), services.config());
    try {
        varnette::testing::await(kugou.search(QStringLiteral("x")));
        FAIL() << "no exception";
    } catch (const http::HttpException& error) {
        EXPECT_EQ(error.kind(), http::HttpErrorKind::badResponse);
        // ASSERT, because the next line reads through the response and must not run without one.
        ASSERT_TRUE(error.response());
        EXPECT_EQ(error.response()->status, 404);
    }
    // The status is a 404 again, but the HTML fails in the parser first, so a FormatError is
    // thrown and not an HttpException.
    services.answerKugou("/api/v3/search/song",
                         FakeResponse::text("<html>Not Found</html>", 404, "text/html"));
    EXPECT_THROW(varnette::testing::await(kugou.search(QStringLiteral("x"))), json::FormatError);
    // An empty body skips the parsing error, so here the 503 is what gets reported.
    services.answerKugou("/api/v3/search/song", FakeResponse::text("", 503));
    EXPECT_THROW(varnette::testing::await(kugou.search(QStringLiteral("x"))), http::HttpException);
}

TEST_F(TunelinkResponses, AnAnswerThatTricklesEndsAtTheRequestsDeadline) {
    // A byte each 50 ms: far inside the 20 s pause limit, for 50 s in all.
    FakeResponse trickle = FakeResponse::json(QByteArray(1000, ' ') + "{}");
    // 1002 bytes at 50 ms each take about 50 s. Every byte restarts the wait for the next one, so
    // the receive limit of 20 s never applies and only a limit on the whole request can end it.
    trickle.chunkSize = 1;
    trickle.chunkDelay = std::chrono::milliseconds(50);
    services.answerKugou("/api/v3/search/song", trickle);
    TunelinkConfig config = services.config();
    // Shortened to 300 ms so that the test does not have to sit out the default of 30 s, which the
    // check on a facade without this config confirms.
    config.requestDeadline = std::chrono::milliseconds(300);
    Tunelink kugou(QStringLiteral("kugou"), config);
    EXPECT_EQ(Tunelink(QStringLiteral("kugou")).httpClient().options().timeouts.total,
              std::chrono::seconds(30));
    try {
        varnette::testing::await(kugou.search(QStringLiteral("x")));
        FAIL() << "no exception";
    } catch (const http::HttpException& error) {
        // The kind separates this from a pause that lasted too long, and the detail is printed if
        // another kind turns up.
        EXPECT_EQ(error.kind(), http::HttpErrorKind::totalTimeout) << error.detail().toStdString();
        EXPECT_EQ(error.message(), "网络请求超时，请稍后重试");
    }
}

// An array and a text are valid JSON, so parsing succeeds and a later check for an object has to
// reject them. The message quotes the body as it was sent, quotation marks included.
TEST_F(TunelinkResponses, AJsonAnswerThatIsNoObjectNamesTheServiceAndTheBody) {
    services.answerKugou("/api/v3/search/song", FakeResponse::json("[1,2]"));
    services.answerNetease("/eapi/cloudsearch/pc", FakeResponse::json("\"text\""));
    Tunelink kugou(QStringLiteral("kugou"), services.config());
    Tunelink netease(QStringLiteral("netease"), services.config());
    try {
        varnette::testing::await(kugou.search(QStringLiteral("x")));
        FAIL() << "no exception";
    } catch (const json::FormatError& error) {
        EXPECT_EQ(error.message(), "Unexpected Kugou response: [1,2]");
    }
    try {
        varnette::testing::await(netease.search(QStringLiteral("x")));
        FAIL() << "no exception";
    } catch (const json::FormatError& error) {
        EXPECT_EQ(error.message(), "Unexpected Netease response: \"text\"");
    }
}

// Without `format()` the answer holds the other alternative, a json::Value, and members the mapper
// would drop, such as `status`, are still there.
TEST_F(TunelinkResponses, AnUnformattedSearchAnswersTheServiceObjectUnmapped) {
    services.answerKugou("/api/v3/search/song",
                         FakeResponse::json(R"({"data":{"info":[{"hash":"H"}]},"status":1})"));
    Tunelink kugou(QStringLiteral("kugou"), services.config());
    const auto answer = varnette::testing::await(kugou.search(QStringLiteral("x")));
    // A reference into `answer`, which therefore has to stay a named variable for as long as
    // `value` is used.
    const json::Value& value = std::get<json::Value>(answer);
    EXPECT_EQ(value[u"status"].asInt64(), 1);
    EXPECT_EQ(value[u"data"][u"info"].asArray().size(), 1u);
}
