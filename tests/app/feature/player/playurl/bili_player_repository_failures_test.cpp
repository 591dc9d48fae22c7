// How a resolution fails: the site's failures keep their code, broken answers have their own
// messages, and fields of the wrong kind are type errors that are never skipped.
#include "tests/app/feature/player/playurl/playurl_site_fixture.h"

#include "app/core/bili/bili_api_exception.h"
#include "app/core/bili/bili_wbi_signer.h"
#include "app/feature/player/data/bili_player_exception.h"
#include "platform/async/run_until_done.h"
#include "platform/http/http_exception.h"
#include "platform/json/json_errors.h"

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;
namespace json = varnette::json;

namespace {

// The code is optional because only failures reported by the site carry one; those found while
// reading an answer have a message alone.
struct PlayerFailure {
    QString message;
    std::optional<int> code;
};

// Runs the task to its end and hands back what the player's exception carried. Success or another
// standard exception is recorded as a test failure and gives an empty result, so callers check the
// result with ASSERT_TRUE before they read it.
template <typename T>
std::optional<PlayerFailure> playerFailureOf(QCoro::Task<T> task) {
    try {
        await(std::move(task));
    } catch (const BiliPlayerException& error) {
        return PlayerFailure{error.message(), error.code()};
    } catch (const std::exception& other) {
        ADD_FAILURE() << "failed with another error: " << other.what();
        return std::nullopt;
    }
    ADD_FAILURE() << "did not fail";
    return std::nullopt;
}

QJsonObject viewWith(const char* key, const QJsonValue& value) {
    QJsonObject data = viewData();
    data.insert(QLatin1String(key), value);
    return data;
}

// toObject() gives a copy of the nested object, so the changed stat has to be put back into the
// view to have an effect.
QJsonObject statWith(const char* key, const QJsonValue& value) {
    QJsonObject stat = viewData().value("stat").toObject();
    stat.insert(QLatin1String(key), value);
    return viewWith("stat", stat);
}

QJsonObject pageWith(const char* key, const QJsonValue& value) {
    QJsonObject page = viewPage(kCid1, 1, "夏天");
    page.insert(QLatin1String(key), value);
    return viewWith("pages", QJsonArray{page});
}

// Replaces the whole audio list with one altered entry but leaves the lossless entry in place. A
// bad field in the list must therefore fail the resolution even though another stream could be
// played.
QJsonObject audioWith(const char* key, const QJsonValue& value) {
    QJsonObject entry = audioEntry(30280, 180000, "x");
    entry.insert(QLatin1String(key), value);
    return withDash(playurlData(), "audio", QJsonArray{entry});
}

} // namespace

TEST_F(PlayurlSiteTest, AnItemWithoutIdentitySendsNothing) {
    // Both ids have to go, as either one alone is enough to ask the site.
    PlayableItem item = requestedItem();
    item.aid = 0;
    item.bvid.clear();
    const auto resolved = playerFailureOf(repository().resolveAudioStream(
        item, std::nullopt, PlayerAudioQualityPreference::automatic, cookieSession()));
    const auto completed = playerFailureOf(repository().resolvePreferredPart(item));
    // Both entry points make the same check before they send anything, so they share one message
    // and have no code.
    for (const auto& failure : {resolved, completed}) {
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, QStringLiteral("Missing video identity for playback."));
        EXPECT_EQ(failure->code, std::nullopt);
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(PlayurlSiteTest, BrokenAnswersFailWithTheirMessage) {
    const QString unexpected = QStringLiteral("Unexpected player response format.");
    const QString noPage = QStringLiteral("No playable page found for this video.");
    const QString noAudio = QStringLiteral("No audio stream available for this video.");
    // The address can come under either spelling, so both are removed to make the entry unusable.
    QJsonObject noAddress = audioEntry(30280, 180000, "x");
    noAddress.remove("baseUrl");
    noAddress.remove("base_url");
    struct Case {
        const char* what;
        QByteArray view;
        // Left empty where the failure already comes from the view, so that no play-URL answer is
        // queued for a request that is not made.
        std::optional<QByteArray> playurl;
        QString message;
        std::optional<int> code;
    };
    // A failure code from the site keeps the site's own message and code, here -404 from the view
    // and -10403 from the play URL. The other rows arrive as successful or unreadable answers, and
    // their messages come without a code. Pages that are not objects are dropped, so a list made
    // only of those ends like a missing list.
    const Case cases[] = {
        {"view code", envelope(QJsonValue(), -404, "啥都木有"), {}, "啥都木有", -404},
        {"play-URL code", envelope(viewData()),
         envelope(QJsonValue(), -10403, "抱歉您所在地区不可观看！"), "抱歉您所在地区不可观看！",
         -10403},
        {"no envelope", "<html></html>", {}, "Unexpected response format.", std::nullopt},
        {"view data null", envelope(QJsonValue()), {}, unexpected, std::nullopt},
        {"view data a list", envelope(QJsonArray{}), {}, unexpected, std::nullopt},
        {"no pages", envelope(viewWith("pages", QJsonValue())), {}, noPage, std::nullopt},
        {"pages not objects",
         envelope(viewWith("pages", QJsonArray{1, "P1"})),
         {},
         noPage,
         std::nullopt},
        {"play-URL data missing", envelope(viewData()), QByteArray(R"({"code":0,"message":"0"})"),
         unexpected, std::nullopt},
        {"dash a text", envelope(viewData()),
         envelope(QJsonObject{{"timelength", 1000}, {"dash", "x"}}), unexpected, std::nullopt},
        {"dash null", envelope(viewData()),
         envelope(QJsonObject{{"timelength", 1000}, {"dash", QJsonValue()}}), unexpected,
         std::nullopt},
        {"no address", envelope(viewData()),
         envelope(withDash(withDash(playurlData(), "audio", QJsonArray{noAddress}), "flac",
                           QJsonObject{{"display", false}, {"audio", QJsonValue()}})),
         noAudio, std::nullopt},
        {"no audio at all", envelope(viewData()),
         envelope(withDash(withDash(playurlData(), "audio", QJsonValue()), "flac", QJsonValue())),
         noAudio, std::nullopt},
    };
    for (const auto& c : cases) {
        server.enqueue("GET", "/x/web-interface/view", FakeResponse::json(c.view));
        if (c.playurl) {
            server.enqueue("GET", "/x/player/wbi/playurl", FakeResponse::json(*c.playurl));
        }
        const auto failure = playerFailureOf(repository().resolveAudioStream(
            requestedItem(), std::nullopt, PlayerAudioQualityPreference::automatic,
            cookieSession()));
        // An ASSERT is needed here because the next lines read through the optional.
        ASSERT_TRUE(failure) << c.what;
        EXPECT_EQ(failure->message, c.message) << c.what;
        EXPECT_EQ(failure->code, c.code) << c.what;
    }
}

// A value of the wrong JSON type, or a number too large for its field, raises json::TypeError
// instead of falling back to a default. For example 3e9 and 5e9 exceed the int limit of
// 2147483647, and 1e20 exceeds the 64-bit limit of about 9.2e18.
TEST_F(PlayurlSiteTest, FieldsOfTheWrongKindInTheViewAreTypeErrors) {
    const struct {
        const char* what;
        QJsonObject view;
    } cases[] = {
        {"pages a text", viewWith("pages", "P1")},
        {"cid a text", pageWith("cid", "2600000001")},
        {"cid beyond 64 bits", pageWith("cid", 1e20)},
        {"page beyond int", pageWith("page", 3e9)},
        {"part a number", pageWith("part", 1)},
        {"title a number", viewWith("title", 5)},
        {"owner name a number", viewWith("owner", QJsonObject{{"name", 7}})},
        {"desc a list", viewWith("desc", QJsonArray{})},
        {"view count a text", statWith("view", "12万")},
        {"reply beyond int", statWith("reply", 5e9)},
        {"pubdate a text", viewWith("pubdate", "2023-11-14")},
    };
    for (const auto& c : cases) {
        answerView(c.view);
        EXPECT_THROW(resolve(), json::TypeError) << c.what;
    }
    // One request for each case means that the view is read in full, and fails, before the play
    // URL is asked for.
    EXPECT_EQ(server.requests().size(), qsizetype(std::size(cases))) << "no play URL was asked";
}

TEST_F(PlayurlSiteTest, FieldsOfTheWrongKindInThePlayUrlAreTypeErrors) {
    // The time length sits beside "dash", not inside it, so audioWith cannot build this case.
    QJsonObject textLength = playurlData();
    textLength.insert("timelength", "185400");
    const struct {
        const char* what;
        QJsonObject playurl;
    } cases[] = {
        {"audio an object", withDash(playurlData(), "audio", QJsonObject{})},
        {"id a text", audioWith("id", "30280")},
        {"id beyond int", audioWith("id", 1e300)},
        {"bandwidth a text", audioWith("bandwidth", "180k")},
        {"bandwidth beyond 64 bits", audioWith("bandwidth", -1e19)},
        {"backups a text", audioWith("backupUrl", streamUrl("b"))},
        {"timelength a text", textLength},
    };
    // The view is valid in each round, so the error can only come from reading the play-URL
    // answer.
    for (const auto& c : cases) {
        answerView();
        answerPlayurl(c.playurl);
        EXPECT_THROW(resolve(), json::TypeError) << c.what;
    }
}

TEST_F(PlayurlSiteTest, SigningAndTransportFailuresPassUnchanged) {
    // Without the sub key the signature cannot be made. The view needs no signature and has
    // already gone out by then, which accounts for the single request.
    BiliSession noKeys = signingSession();
    noKeys.subKey.reset();
    startWith(noKeys);
    answerView();
    EXPECT_THROW(resolve(), BiliWbiSignException);
    EXPECT_EQ(server.requests().size(), 1) << "the unsigned play URL is never sent";

    startWith(signingSession());
    answerView();
    // The body is valid JSON, so it is the status 502 that makes the call fail. The transport's
    // exception reaches the caller as it is and is not wrapped in a BiliPlayerException.
    server.enqueue("GET", "/x/player/wbi/playurl", FakeResponse::json("{}", 502));
    EXPECT_THROW(resolve(), varnette::http::HttpException);
}

TEST_F(PlayurlSiteTest, AMissingSessionForSigningPassesTheClientsErrorUnchanged) {
    startWith(std::nullopt);
    answerView();
    // playerFailureOf does not fit here, since it reports anything but the player's exception as a
    // test failure, and this test expects the client's own exception.
    try {
        varnette::async::runUntilDone(repository().resolveAudioStream(
            requestedItem(), std::nullopt, PlayerAudioQualityPreference::automatic, std::nullopt));
        FAIL() << "resolved without a session";
    } catch (const BiliPlayerException&) {
        FAIL() << "the client's error was turned into the player's";
    } catch (const BiliApiException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Bilibili session is required for WBI APIs."));
        EXPECT_EQ(error.code(), std::nullopt);
    }
    EXPECT_EQ(server.requests().size(), 1) << "the unsigned play URL is never sent";
}

TEST(BiliPlayerException, TextFormIsTheMessage) {
    // The code is given so that the next check can show it stays out of the text form while code()
    // still returns it.
    const BiliPlayerException error(QStringLiteral("No audio stream available for this video."),
                                    -404);
    EXPECT_EQ(error.toString(), QStringLiteral("No audio stream available for this video."));
    EXPECT_EQ(error.code(), -404);
}
