// Lyrics matching: the title cleaning, the choice of service, the repository's mapping and
// failures, and the automatic lookup against fake services.
#include "tests/fakes/fake_music_services.h"
#include "tests/support/await_task.h"

#include "app/core/bili/bili_site_hosts.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/logic/player_lyrics_lookup.h"
#include "app/feature/tunelink/data/tunelink_repository.h"
#include "app/feature/tunelink/domain/tunelink_exception.h"
#include "app/feature/tunelink/logic/tunelink_logic.h"
#include "packages/veltrano/tunelink.h"
#include "platform/http/http_client.h"
#include "platform/json/json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace varnette;
using namespace varnette::app;
using varnette::fakes::FakeResponse;
using varnette::veltrano::testing::FakeMusicServices;

namespace {

QByteArray fakeNeteaseSongs(const QList<QPair<QString, QString>>& idsAndNames) {
    QJsonArray songs;
    for (const auto& [id, name] : idsAndNames) {
        songs.append(QJsonObject{{"id", id.toLongLong()},
                                 {"name", name},
                                 {"ar", QJsonArray{QJsonObject{{"name", "歌手"}}}}});
    }
    return QJsonDocument(QJsonObject{{"result", QJsonObject{{"songs", songs}}}}).toJson();
}

QByteArray fakeNeteaseLyric(const QString& lrc) {
    return QJsonDocument(QJsonObject{{"lrc", QJsonObject{{"lyric", lrc}}}}).toJson();
}

PlayableItem lyricsItemTitled(const QString& title,
                              std::optional<QString> pageTitle = std::nullopt) {
    PlayableItem item;
    item.bvid = QStringLiteral("BV1xx");
    item.title = title;
    item.pageTitle = std::move(pageTitle);
    item.cid = 7;
    return item;
}

} // namespace

TEST(TunelinkTitleCleaning, TheMarkedPartWinsOtherwiseTheBracketsGo) {
    const TunelinkRepository repository;
    const TunelinkLogic logic(repository);
    const struct {
        const char* title;
        const char* keyword;
    } cases[] = {
        {"【x】《y》z", "y"},
        {"「x」《y》", "x"},
        {"【x】“y”z", "z"},
        {"  【纯音乐】  ", "【纯音乐】"},
        {"《》晴天", "《》晴天"},
        {"《 》", " "},
        {"【MV】 晴天 “官方”", "晴天"},
        {"《a\nb》 c", "《a\nb》 c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(logic.extractName(QString::fromUtf8(c.title)), QString::fromUtf8(c.keyword))
            << c.title;
    }
}

TEST(TunelinkTitleCleaning, TheSingersSpellingsChooseKugouCaseSensitively) {
    EXPECT_EQ(TunelinkLogic::serverForTitle(QStringLiteral("周杰伦《晴天》")),
              TunelinkServer::kugou);
    EXPECT_EQ(TunelinkLogic::serverForTitle(QStringLiteral("Jay Chou - Sunny")),
              TunelinkServer::kugou);
    EXPECT_EQ(TunelinkLogic::serverForTitle(QStringLiteral("jay Chou live")),
              TunelinkServer::kugou);
    EXPECT_EQ(TunelinkLogic::serverForTitle(QStringLiteral("JAY CHOU live")),
              TunelinkServer::netease);
    EXPECT_EQ(TunelinkLogic::serverForTitle(QStringLiteral("晴天")), TunelinkServer::netease);
}

TEST(TunelinkRepositoryMapping, IdsNamesAndArtistsFollowTheirFallbacks) {
    auto map = [](const char* text) {
        return TunelinkRepository::mapSearchItem(
            json::parse(QStringView(QString::fromUtf8(text))).asObject(), TunelinkServer::kugou);
    };
    EXPECT_EQ(map(R"({"id":"A","lyric_id":"","name":"n","artist":["甲",null,"","乙"]})"),
              (TunelinkSearchItem{"A", "n", "甲 / 乙", TunelinkServer::kugou}));
    EXPECT_EQ(map(R"({"id":5,"title":"t","author":"某人"})"),
              (TunelinkSearchItem{"", "t", "某人", TunelinkServer::kugou}));
    EXPECT_EQ(map(R"({"lyric_id":"L","id":"A","name":"","title":"t","artist":3})"),
              (TunelinkSearchItem{"L", "", "", TunelinkServer::kugou}));
}

// A run against a local fake site must send no lyrics request outside either.
TEST(TunelinkConfigFromEnvironment, ALoopbackOverrideTakesEveryServiceAndAnyOtherValueNone) {
    qputenv(kSiteHostOverrideVariable, "http://127.0.0.1:5000");
    const veltrano::TunelinkConfig redirected = tunelinkConfigFromEnvironment();
    EXPECT_EQ(redirected.neteaseApiBase, "http://127.0.0.1:5000");
    EXPECT_EQ(redirected.kugouSongSearchBase, "http://127.0.0.1:5000");
    EXPECT_EQ(redirected.kugouLyricBase, "http://127.0.0.1:5000");
    EXPECT_TRUE(veltrano::Tunelink(QStringLiteral("kugou"), redirected)
                    .httpClient()
                    .options()
                    .loopbackOnly);
    EXPECT_FALSE(veltrano::Tunelink(QStringLiteral("kugou")).httpClient().options().loopbackOnly);
    for (const char* value : {"http://10.0.0.1:80", "https://interface.music.163.com", ""}) {
        qputenv(kSiteHostOverrideVariable, value);
        EXPECT_EQ(tunelinkConfigFromEnvironment(), veltrano::TunelinkConfig{}) << value;
    }
    qunsetenv(kSiteHostOverrideVariable);
}

TEST(TunelinkRepositoryFailures, EachFailureBecomesATunelinkExceptionWithItsMessage) {
    auto answering = [](veltrano::TunelinkAnswer answer) {
        return TunelinkRepository(
            [answer](TunelinkServer, QString, veltrano::TunelinkOptions)
                -> QCoro::Task<veltrano::TunelinkAnswer> { co_return answer; },
            [answer](TunelinkServer, QString) -> QCoro::Task<veltrano::TunelinkAnswer> {
                co_return answer;
            });
    };
    auto searchMessage = [](const TunelinkRepository& repository) {
        try {
            varnette::testing::await(
                repository.search(QStringLiteral("x"), TunelinkServer::netease));
        } catch (const TunelinkException& error) {
            return error.message();
        }
        return QStringLiteral("no failure");
    };
    auto lyricMessage = [](const TunelinkRepository& repository, const QString& id) {
        try {
            varnette::testing::await(repository.fetchLyrics({id, {}, {}, TunelinkServer::netease}));
        } catch (const TunelinkException& error) {
            return error.message();
        }
        return QStringLiteral("no failure");
    };
    EXPECT_EQ(searchMessage(answering(QStringLiteral("{}"))), "Tunelink 搜索返回格式异常。");
    EXPECT_TRUE(
        searchMessage(answering(QStringLiteral("<html>"))).startsWith("Tunelink 搜索失败："));
    EXPECT_EQ(lyricMessage(answering(QStringLiteral("[]")), "1"), "Tunelink 歌词返回格式异常。");
    EXPECT_EQ(lyricMessage(answering(QStringLiteral("{}")), "  "), "当前歌曲没有歌词 ID。");
    EXPECT_EQ(lyricMessage(answering(QStringLiteral(R"({"lyric":5})")), "1"), "no failure");
    EXPECT_TRUE(
        lyricMessage(answering(QStringLiteral("nope")), "1").startsWith("Tunelink 歌词请求失败："));
}

class TunelinkLookupTest : public ::testing::Test {
protected:
    FakeMusicServices services;
    TunelinkRepository repository{services.config()};
    TunelinkLogic logic{repository};
};

TEST_F(TunelinkLookupTest, SearchAsksTenHitsOfTheTrimmedKeywordAndABlankOneAsksNothing) {
    services.answerNetease("/eapi/cloudsearch/pc",
                           FakeResponse::json(fakeNeteaseSongs({{"1", "晴天"}})));
    const TunelinkSearchResponse response =
        varnette::testing::await(logic.search(QStringLiteral("  1+1  "), TunelinkServer::netease));
    EXPECT_EQ(response.keyword, "1+1");
    ASSERT_EQ(response.items.size(), 1);
    EXPECT_EQ(response.items[0],
              (TunelinkSearchItem{"1", "晴天", "歌手", TunelinkServer::netease}));
    EXPECT_EQ(services.neteaseRequests().last().body,
              R"({"s":"1+1","type":1,"limit":10,"offset":0,"total":"true"})");

    EXPECT_EQ(varnette::testing::await(logic.search(QStringLiteral("  "), TunelinkServer::netease)),
              TunelinkSearchResponse{});
    EXPECT_EQ(services.server().requests().size(), 1);
}

TEST_F(TunelinkLookupTest, TheFirstHitWithLyricsWinsAndBlankLyricsAreSkipped) {
    services.answerNetease("/eapi/cloudsearch/pc", FakeResponse::json(fakeNeteaseSongs(
                                                       {{"1", "a"}, {"2", "b"}, {"3", "c"}})));
    int lyricCalls = 0;
    services.server().on("POST", "/eapi/song/lyric", [&](const fakes::RecordedRequest&) {
        ++lyricCalls;
        return FakeResponse::json(
            fakeNeteaseLyric(lyricCalls == 1 ? " \n " : "  [00:01.00]晴天  "));
    });
    const LyricsLookupResult result = varnette::testing::await(
        findLyricsForItem(logic, lyricsItemTitled(QStringLiteral("【MV】《晴天》官方"))));
    EXPECT_EQ(result.rawLyrics, "[00:01.00]晴天");
    EXPECT_EQ(result.searchKeyword, "晴天");
    EXPECT_EQ(result.searchResults.size(), 3);
    EXPECT_EQ(lyricCalls, 2);
}

TEST(TunelinkLookupLifetime, ALookupWhoseLogicGoesWhileTheServicesAnswerEndsWithoutLyrics) {
    FakeMusicServices services;
    const TunelinkRepository repository{services.config()};
    auto logic = std::make_unique<TunelinkLogic>(repository);
    // The logic goes (a quit) while the search is on its way back.
    services.server().on("POST", "/eapi/cloudsearch/pc", [&](const fakes::RecordedRequest&) {
        logic.reset();
        return FakeResponse::json(fakeNeteaseSongs({{"1", "晴天"}}));
    });
    services.answerNetease("/eapi/song/lyric",
                           FakeResponse::json(fakeNeteaseLyric("[00:01.00]晴天")));
    const LyricsLookupResult result = varnette::testing::await(
        findLyricsForItem(*logic, lyricsItemTitled(QStringLiteral("《晴天》"))));
    EXPECT_FALSE(logic);
    EXPECT_EQ(result.rawLyrics, std::nullopt);
    EXPECT_TRUE(services.requestsTo("/eapi/song/lyric").isEmpty());
}

TEST_F(TunelinkLookupTest, AFailureOnAnyHitEndsTheWholeLookup) {
    services.answerNetease("/eapi/cloudsearch/pc", FakeResponse::json(fakeNeteaseSongs(
                                                       {{"1", "a"}, {"2", "b"}, {"3", "c"}})));
    int lyricCalls = 0;
    services.server().on("POST", "/eapi/song/lyric", [&](const fakes::RecordedRequest&) {
        ++lyricCalls;
        if (lyricCalls == 2) {
            return FakeResponse::text("<html>busy</html>", 503, "text/html");
        }
        return FakeResponse::json(fakeNeteaseLyric(lyricCalls == 1 ? "" : "[00:01.00]x"));
    });
    try {
        varnette::testing::await(findLyricsForItem(
            logic, lyricsItemTitled(QStringLiteral("视频标题"), QStringLiteral("分P标题"))));
        FAIL() << "no exception";
    } catch (const TunelinkException& error) {
        EXPECT_TRUE(error.message().startsWith("Tunelink 歌词请求失败：")) << error.what();
    }
    EXPECT_EQ(lyricCalls, 2);
    EXPECT_EQ(services.requestsTo("/eapi/cloudsearch/pc").size(), 1);
}

TEST_F(TunelinkLookupTest, TitlesAreTriedInOrderOnTheirOwnServiceAndBlankKeywordsAskNothing) {
    services.answerNetease("/eapi/cloudsearch/pc", FakeResponse::json(fakeNeteaseSongs({})));
    services.answerKugou("/api/v3/search/song", FakeResponse::json(R"({"data":{"info":[]}})"));
    // The part title has only spaces between its marks: searched with nothing.
    const LyricsLookupResult result = varnette::testing::await(findLyricsForItem(
        logic, lyricsItemTitled(QStringLiteral("周杰伦 - 晴天"), QStringLiteral("《 》"))));
    EXPECT_EQ(result, (LyricsLookupResult{std::nullopt, QStringLiteral("周杰伦 - 晴天"), {}}));
    EXPECT_TRUE(services.requestsTo("/eapi/cloudsearch/pc").isEmpty());
    ASSERT_EQ(services.requestsTo("/api/v3/search/song").size(), 1);
    EXPECT_EQ(services.requestsTo("/api/v3/search/song")[0].queryValue(u"keyword"),
              "周杰伦 - 晴天");

    // Equal titles are one title; no titles ask nothing.
    varnette::testing::await(findLyricsForItem(
        logic, lyricsItemTitled(QStringLiteral("晴天"), QStringLiteral(" 晴天 "))));
    EXPECT_EQ(services.requestsTo("/eapi/cloudsearch/pc").size(), 1);
    EXPECT_EQ(varnette::testing::await(findLyricsForItem(logic, lyricsItemTitled(QString()))),
              LyricsLookupResult{});
    EXPECT_EQ(defaultLyricSearchKeyword(
                  lyricsItemTitled(QStringLiteral(" 【MV】晴天 "), QStringLiteral("  "))),
              "【MV】晴天");
}
