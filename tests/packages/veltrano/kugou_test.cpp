// Kugou's song search and two-step lyrics against a fake that checks the query keys' order.
#include "tests/fakes/fake_music_services.h"
#include "tests/support/await_task.h"

#include "packages/veltrano/kugou/kugou_mapper.h"
#include "packages/veltrano/kugou/kugou_provider.h"
#include "packages/veltrano/tunelink.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

#include <gtest/gtest.h>

using namespace varnette;
using namespace varnette::veltrano;
using varnette::fakes::FakeResponse;
using varnette::veltrano::testing::FakeMusicServices;

namespace {

// Keeps the keys in the order they were sent, with duplicates, so comparing the result with a list
// checks order as well as presence.
QStringList kugouQueryKeys(const fakes::RecordedRequest& request) {
    QStringList names;
    for (const auto& item : request.query) {
        names.append(item.name);
    }
    return names;
}

// `firstKey` is pasted in as raw JSON member text, so a test can give the first candidate an
// access key or an unrelated member such as "x":1. The second candidate has a usable key in either
// case, so a wrong step on to it would show as a download.
QByteArray kugouCandidatesJson(const QByteArray& firstKey) {
    return R"({"candidates":[{"id":"11",)" + firstKey + R"(},{"id":"22","accesskey":"B"}]})";
}

} // namespace

// `services` has to be declared before `facade`, whose initialiser calls `services.config()`.
// Destruction runs the other way round, so the fake outlives its client.
class KugouProviderTest : public ::testing::Test {
protected:
    FakeMusicServices services;
    Tunelink facade{QStringLiteral("kugou"), services.config()};

    // Formatting is switched on for every test here because `run` reads the answer as a QString;
    // an unformatted answer holds a json::Value and `std::get` would throw.
    KugouProviderTest() { facade.format(); }

    // An exception from the provider comes out of the await here, which is what the EXPECT_THROW
    // checks rely on.
    QString run(QCoro::Task<TunelinkAnswer> task) {
        return std::get<QString>(varnette::testing::await(std::move(task)));
    }
};

TEST_F(KugouProviderTest, SearchSendsItsKeysInOrderAndEncodesPlusSigns) {
    services.answerKugou("/api/v3/search/song", FakeResponse::json(R"({"data":{"info":[]}})"));
    // The keyword holds characters with a meaning of their own in a query: an unescaped "&" would
    // cut it in two, and a bare "+" may be read as a space.
    run(facade.search(QStringLiteral("1+1 晴天&x=y")));
    run(facade.search(QStringLiteral("x"), {{"page", 2}}));

    const auto requests = services.requestsTo("/api/v3/search/song");
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(kugouQueryKeys(requests[0]),
              QStringList({"api_ver", "area_code", "correct", "pagesize", "plat", "tag", "sver",
                           "showtype", "page", "keyword", "version"}));
    EXPECT_EQ(requests[0].queryValue(u"keyword"), "1+1 晴天&x=y");
    // The decoded value alone does not show how the plus sign travelled, so the raw query is
    // checked too: "+" as %2B and the space as %20.
    EXPECT_TRUE(requests[0].rawQuery.contains("keyword=1%2B1%20"));
    EXPECT_EQ(requests[0].queryValue(u"pagesize"), "30");
    EXPECT_EQ(requests[0].queryValue(u"page"), "1");
    EXPECT_EQ(requests[1].queryValue(u"page"), "2");
    // Setting only the page leaves the page size at its default of 30.
    EXPECT_EQ(requests[1].queryValue(u"pagesize"), "30");
    EXPECT_EQ(requests[0].header("User-Agent"), "IPhone-8990-searchSong");
    EXPECT_EQ(requests[0].header("UNI-UserAgent"), "iOS11.4-Phone8990-1009-0-WiFi");
    // Nothing of any other client: no cookie reaches the service.
    EXPECT_FALSE(requests[0].header("Cookie"));
}

TEST_F(KugouProviderTest, LyricsComeFromTheFirstCandidateOnlyAsBase64OfUtf8) {
    services.answerKugou("/search", FakeResponse::json(kugouCandidatesJson(R"("accesskey":"A")")));
    // The closing line break is part of the expected text, so trimming the decoded lyric would
    // fail the test.
    const QByteArray lrc = QStringLiteral("[00:01.00]晴天\n").toUtf8();
    services.answerKugou("/download",
                         FakeResponse::json(R"({"content":")" + lrc.toBase64() + R"("})"));
    EXPECT_EQ(
        json::parse(QStringView(run(facade.lyric(QStringLiteral("HASH")))))[u"lyric"].asString(),
        QString::fromUtf8(lrc));

    const auto search = services.requestsTo("/search").first();
    EXPECT_EQ(kugouQueryKeys(search), QStringList({"keyword", "ver", "hash", "client", "man"}));
    // The lookup goes by hash alone: `lyric` is given no title or artist, and the keyword is just
    // the bare separator.
    EXPECT_EQ(search.queryValue(u"keyword"), " - ");
    EXPECT_EQ(search.queryValue(u"hash"), "HASH");
    const auto download = services.requestsTo("/download");
    // One download, with the first candidate's id and key below, shows that the second candidate
    // is not tried as well.
    ASSERT_EQ(download.size(), 1);
    EXPECT_EQ(kugouQueryKeys(download[0]),
              QStringList({"charset", "accesskey", "id", "client", "fmt", "ver"}));
    EXPECT_EQ(download[0].queryValue(u"accesskey"), "A");
    EXPECT_EQ(download[0].queryValue(u"id"), "11");
}

// The search can end with no candidate, with a first candidate lacking its key, or with empty
// content. Each gives the same record with both keys present instead of an error.
TEST_F(KugouProviderTest, NothingFoundOnTheLyricRoadIsAnEmptyRecord) {
    const QString empty = R"({"lyric":"","tlyric":""})";
    services.answerKugou("/search", FakeResponse::json(R"({"candidates":[]})"));
    EXPECT_EQ(run(facade.lyric(QStringLiteral("H"))), empty);
    // A first candidate without an access key is not passed over for the second.
    services.answerKugou("/search", FakeResponse::json(kugouCandidatesJson(R"("x":1)")));
    EXPECT_EQ(run(facade.lyric(QStringLiteral("H"))), empty);
    // The first two cases must stop after the search; this has to be checked before the third case
    // makes a download.
    EXPECT_TRUE(services.requestsTo("/download").isEmpty());
    services.answerKugou("/search", FakeResponse::json(kugouCandidatesJson(R"("accesskey":"A")")));
    services.answerKugou("/download", FakeResponse::json(R"({"content":""})"));
    EXPECT_EQ(run(facade.lyric(QStringLiteral("H"))), empty);
}

TEST_F(KugouProviderTest, ContentThatIsNotBase64OfUtf8IsAFormatError) {
    services.answerKugou("/search", FakeResponse::json(kugouCandidatesJson(R"("accesskey":"A")")));
    // 0xFF and 0xFE cannot occur in UTF-8, so this is valid base64 whose bytes fail only at the
    // text step. The length 9 is those two bytes plus the seven of "[00:01]".
    const QByteArray notUtf8 = QByteArray("\xff\xfe[00:01]", 9).toBase64();
    // The last content starts with valid base64 for "晴天", followed by a JSON escape that parses to
    // "é". A decoder that skips foreign characters would accept it, so this demands a strict one.
    for (const QByteArray& content :
         {QByteArray("not*base64!"), notUtf8, QByteArray("5pm05aSp\\u00e9")}) {
        services.answerKugou("/download",
                             FakeResponse::json(R"({"content":")" + content + R"("})"));
        EXPECT_THROW(run(facade.lyric(QStringLiteral("H"))), json::FormatError) << content.data();
    }
}

TEST(KugouMapper, FileNamesArtistsAndIdsFollowTheirFallbacks) {
    auto map = [](const char* text) {
        return QString::fromUtf8(json::writeCompact(
            json::Value(kugou::mapSong(json::parse(QStringView(QString::fromUtf8(text)))))));
    };
    // The name is split at the first " - " only, so the later one stays in the title, and "、"
    // separates the artists.
    EXPECT_EQ(map(R"({"hash":"H","filename":"周杰伦、费玉清 - 千里之外 - Live"})"),
              R"({"id":"H","name":"千里之外 - Live","artist":["周杰伦","费玉清"],"album":"",)"
              R"("pic_id":"","url_id":"H","lyric_id":"H","source":"kugou"})");
    // Without a separator the whole file name is the title and the artist list stays empty.
    EXPECT_EQ(map(R"({"filename":"晴天"})"),
              R"({"id":"","name":"晴天","artist":[],"album":"","pic_id":"","url_id":"",)"
              R"("lyric_id":"","source":"kugou"})");
    // An empty author name is dropped and the next entry is read from "name". "B / C" stays one
    // artist, as entries of `authors` are not split, and `singername` is ignored once an author
    // was found.
    const json::Object authors = kugou::mapSong(json::parse(QStringView(QStringLiteral(
        R"({"songname":"x","authors":[{"author_name":""},{"name":"B / C"}],"singername":"S"})"))));
    EXPECT_EQ(json::writeCompact(authors.value(u"artist")), R"(["B / C"])");
    // With no authors, `singername` is split at "/" and "&" and the parts are trimmed. Without a
    // hash the two ids part ways: `id` takes the number 9 as text, `lyric_id` takes "E".
    const json::Object fallback = kugou::mapSong(json::parse(QStringView(QStringLiteral(
        R"({"authors":[],"singername":"A/B & C","encode_album_audio_id":"E","audio_id":9})"))));
    EXPECT_EQ(json::writeCompact(fallback.value(u"artist")), R"(["A","B","C"])");
    EXPECT_EQ(fallback.value(u"id").asString(), "9");
    EXPECT_EQ(fallback.value(u"lyric_id").asString(), "E");
    EXPECT_EQ(kugou::parseFilename(QString()), kugou::KugouFileName{});
}
