// NetEase's encrypted request scheme and its two requests, against a fake that decrypts them.
#include "tests/fakes/fake_music_services.h"
#include "tests/support/await_task.h"

#include "packages/veltrano/netease/eapi_crypto.h"
#include "packages/veltrano/netease/netease_mapper.h"
#include "packages/veltrano/tunelink.h"
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace varnette;
using namespace varnette::veltrano;
using varnette::fakes::FakeResponse;
using varnette::veltrano::testing::FakeMusicServices;

namespace {

// The order of the members matters: the digest is taken over the compact text, so the same members
// in another order would give another digest and other parameters.
json::Object neteaseLyricBody(const char* id) {
    return json::Object{{"id", id}, {"os", "linux"}, {"lv", -1}, {"kv", -1}, {"tv", -1}};
}

} // namespace

// Goes through the scheme step by step: body text, digest, encrypted hex, then back to the plain
// text. A failure therefore shows which step changed.
TEST(EapiScheme, MatchesTheReferenceVectorAndDecryptsBackToItsParts) {
    const json::Object body = neteaseLyricBody("12345");
    const QByteArray text = json::writeCompact(json::Value(body));
    EXPECT_EQ(text, R"({"id":"12345","os":"linux","lv":-1,"kv":-1,"tv":-1})");
    EXPECT_EQ(eapiDigest("/api/song/lyric", text), "6240d3fca7f0a79f8ff17c177e703590");

    const QString params = eapiEncrypt(QStringLiteral("/api/song/lyric"), body);
    // The plain text is 15 bytes of path, 51 of body, 32 of digest and two separators of 13, so
    // 124. Padding fills it to 128, eight AES blocks, which make 256 hex digits.
    EXPECT_EQ(params.size(), 256);
    EXPECT_TRUE(params.startsWith(QStringLiteral("4F40D77EE8BCF9B3BC3634F981DEBB57")));
    const QByteArray plain = aes128EcbDecrypt(QByteArray::fromHex(params.toLatin1()),
                                              QByteArrayLiteral("q7wpz3tm5xr2vk9a"));
    // 124 and not 128: the decryption has already removed the padding.
    EXPECT_EQ(plain.size(), 124);
    EXPECT_EQ(plain, "/api/song/lyric-7fa02e8d1c4-" + text +
                         "-7fa02e8d1c4-6240d3fca7f0a79f8ff17c177e703590");
    // A full address gives only its path, still in its "/api/" form.
    EXPECT_EQ(eapiEncrypt(QStringLiteral("https://example.org/api/song/lyric"), body), params);
}

TEST(EapiScheme, HexIsUpperCaseWholeBlocksAndTheSettingsReplaceTheDefaults) {
    // An empty, a non-ASCII and a long keyword give plain texts of different lengths, so the
    // padding is tried with different remainders.
    for (const char* keyword : {"", "周杰伦 晴天", "a much longer keyword that spans blocks"}) {
        const QString params =
            eapiEncrypt(QStringLiteral("/api/cloudsearch/pc"), json::Object{{"s", keyword}});
        // A block of 16 bytes is 32 hex digits, so a remainder would mean a partial block.
        EXPECT_EQ(params.size() % 32, 0);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(params).hasMatch());
    }
    // Only the second salt differs from the defaults, so the changed digest shows that this
    // setting is really used.
    NeteaseSchemeSettings other;
    other.secondSalt = "another-salt";
    EXPECT_NE(eapiDigest("/api/x", "{}", other), eapiDigest("/api/x", "{}"));
}

// The match needs the whole "/api/": "/weapi/x" has no slash right before "api" and stays as it
// is. A full address is cut down to its path first.
TEST(EapiScheme, OnlyTheFirstApiBecomesEapi) {
    EXPECT_EQ(eapiPath(QStringLiteral("/api/cloudsearch/pc")), "/eapi/cloudsearch/pc");
    EXPECT_EQ(eapiPath(QStringLiteral("/api/x/api/y")), "/eapi/x/api/y");
    EXPECT_EQ(eapiPath(QStringLiteral("https://h.example/api/song/lyric")), "/eapi/song/lyric");
    EXPECT_EQ(eapiPath(QStringLiteral("/weapi/x")), "/weapi/x");
}

// Unlike the Kugou fixture this one leaves formatting off, so a test that wants text records has
// to call `facade.format()` itself.
class NeteaseProviderTest : public ::testing::Test {
protected:
    FakeMusicServices services;
    Tunelink facade{QStringLiteral("netease"), services.config()};

    // A template because the tests await two kinds of task: the facade's `TunelinkAnswer` and the
    // plain object from `NeteaseApi`.
    template <typename T>
    T run(QCoro::Task<T> task) {
        return varnette::testing::await(std::move(task));
    }
};

TEST_F(NeteaseProviderTest, SearchSendsItsKeysInOrderWithThePagesOffset) {
    services.answerNetease("/eapi/cloudsearch/pc", FakeResponse::json(R"({"result":{}})"));
    facade.format();
    run(facade.search(QStringLiteral("1+1 晴天")));
    // The service takes an offset instead of a page: page 3 with 10 per page starts at (3 - 1) ×
    // 10 = 20, while the default page 1 starts at 0.
    TunelinkOptions third{{"page", 3}, {"limit", 10}};
    run(facade.search(QStringLiteral("x"), third));

    ASSERT_EQ(services.neteaseRequests().size(), 2);
    const auto& first = services.neteaseRequests()[0];
    // The request goes to the "/eapi/" path, but the encrypted text inside names the "/api/" one.
    // The digest covers the latter, so mixing the two up would break `digestMatches`.
    EXPECT_EQ(first.sentPath, "/eapi/cloudsearch/pc");
    EXPECT_EQ(first.plainPath, "/api/cloudsearch/pc");
    EXPECT_TRUE(first.digestMatches);
    // `total` is the text "true", not a JSON boolean, whereas `type`, `limit` and `offset` are
    // numbers.
    EXPECT_EQ(first.body, R"({"s":"1+1 晴天","type":1,"limit":30,"offset":0,"total":"true"})");
    EXPECT_EQ(services.neteaseRequests()[1].body,
              R"({"s":"x","type":1,"limit":10,"offset":20,"total":"true"})");

    const auto sent = services.requestsTo("/eapi/cloudsearch/pc").first();
    EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent.header("Cookie"), "os=pc; appver=8.9.70;");
    EXPECT_TRUE(sent.header("User-Agent")->startsWith("Mozilla/5.0"));
    EXPECT_TRUE(sent.header("Referer"));
    EXPECT_TRUE(sent.body.startsWith("params="));
}

TEST_F(NeteaseProviderTest, LyricPathWithoutItsSlashIsSentAsEapiAndMappedToTheRecord) {
    services.answerNetease(
        "/eapi/song/lyric",
        FakeResponse::json(
            R"({"lrc":{"lyric":"[00:01.00]晴天"},"tlyric":{"lyric":5},"code":200})"));
    // Built directly, without the provider, so that a path lacking its leading slash can be passed
    // in; the requests still go to the fake's address.
    NeteaseApi api(facade.httpClient(), [] { return http::HttpHeaders{}; },
                   services.config().neteaseApiBase, {});
    const json::Object answer =
        run(api.eapiPost(QStringLiteral("api/song/lyric"), neteaseLyricBody("7")));
    // `eapiPost` hands back the service's object unmapped, so `code` is still there; the record
    // from the facade below has just the two lyric keys.
    EXPECT_EQ(answer.value(u"code").asInt64(), 200);
    EXPECT_EQ(services.neteaseRequests().last().plainPath, "/api/song/lyric");

    facade.format();
    const QString record = std::get<QString>(run(facade.lyric(QStringLiteral("12345"))));
    // The number 5 in the translated lyric becomes the text "5" instead of failing or being
    // dropped.
    EXPECT_EQ(record, R"({"lyric":"[00:01.00]晴天","tlyric":"5"})");
    EXPECT_EQ(services.neteaseRequests().last().body,
              R"({"id":"12345","os":"linux","lv":-1,"kv":-1,"tv":-1})");
}

TEST(NeteaseMapper, SongsBecomeUnifiedRecords) {
    // The artist without a name is left out, and " 合唱 " keeps its spaces. The picture id comes
    // from the file name in `picUrl`, 109951, ahead of the "999" in `pic_str`.
    const json::Value song = json::parse(QStringView(QStringLiteral(
        R"({"id":42,"name":"晴天","ar":[{"name":"周杰伦"},{"id":1},{"name":" 合唱 "}],)"
        R"("al":{"name":"叶惠美","pic_str":"999","picUrl":"https://p.example/img/109951.jpg"}})")));
    EXPECT_EQ(QString::fromUtf8(json::writeCompact(json::Value(netease::mapSong(song)))),
              R"({"id":"42","name":"晴天","artist":["周杰伦"," 合唱 "],"album":"叶惠美",)"
              R"("pic_id":"109951","url_id":"42","lyric_id":"42","source":"netease"})");

    // Every field is missing, mistyped or under its other name: `ar` is a text and gives no
    // artists, and `picUrl` holds no id, so `pic` supplies the 7.
    const json::Object sparse = netease::mapSong(json::parse(QStringView(QStringLiteral(
        R"({"name":"x","ar":"nobody","album":{"pic":7,"picUrl":"https://p.example/none"}})"))));
    EXPECT_EQ(sparse.value(u"id").asString(), "");
    EXPECT_EQ(sparse.value(u"lyric_id").asString(), "");
    EXPECT_TRUE(sparse.value(u"artist").asArray().empty());
    EXPECT_EQ(sparse.value(u"pic_id").asString(), "7");
    // Even a value that is no object maps to a record with empty fields.
    EXPECT_EQ(netease::mapSong(json::Value(3)).value(u"name").asString(), "");
}
