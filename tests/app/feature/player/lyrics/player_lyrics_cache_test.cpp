// The lyrics cache over the real lyrics file cache: what reads as an entry and what is removed.
#include "tests/app/core/cache/app_cache_test_support.h"

#include "app/feature/player/data/player_lyrics_cache_repository.h"
#include "app/feature/player/domain/playable_item.h"

using namespace varnette;
using namespace varnette::app;
using varnette::app::test::AppCacheTest;
using varnette::app::test::await;

namespace {

// Its stable id is bvid:BV1ab:cid:42. The tests write that id and the cache key out in full, so a
// change in the form of either makes them fail.
PlayableItem lyricsCachedItem() {
    PlayableItem item;
    item.bvid = QStringLiteral("BV1ab");
    item.cid = 42;
    return item;
}

} // namespace

class PlayerLyricsCacheTest : public AppCacheTest {
protected:
    PlayerLyricsCacheRepository repository;

    // Puts raw bytes under the item's own key, past the repository, so that a test can store
    // content saveEntry would not write.
    void store(const QByteArray& content) {
        await(AppLyricsCacheManager::instance().putFile(
            PlayerLyricsCacheRepository::buildCacheKey(lyricsCachedItem()), content,
            QStringLiteral("json")));
    }
    // Asks the file cache itself, because a read through the repository may remove the entry it is
    // asked about.
    bool stillStored() {
        return await(AppLyricsCacheManager::instance().getFileFromCache(
                         QStringLiteral("lyrics:bvid:BV1ab:cid:42")))
            .has_value();
    }
};

// The values must survive the trip unchanged, among them a negative offset and a time in
// milliseconds too large for 32 bits.
TEST_F(PlayerLyricsCacheTest, AnEntryRoundTripsInItsStoredForm) {
    const PlayerLyricsCacheEntry entry{QStringLiteral("bvid:BV1ab:cid:42"),
                                       QStringLiteral("[00:01.00]晴天"), -1500, 1765900000123};
    await(repository.saveEntry(entry));
    const auto file = await(AppLyricsCacheManager::instance().getFileFromCache(
        QStringLiteral("lyrics:bvid:BV1ab:cid:42")));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->path.endsWith(QStringLiteral(".json")));
    QFile stored(file->path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The file is compared as text, which fixes the field order and the compact form as well as
    // the values.
    EXPECT_EQ(
        QString::fromUtf8(stored.readAll()),
        R"({"stableId":"bvid:BV1ab:cid:42","rawLyrics":"[00:01.00]晴天","lyricOffsetMs":-1500,)"
        R"("updatedAtEpochMs":1765900000123})");
    EXPECT_EQ(await(repository.getCachedEntry(lyricsCachedItem())), entry);
}

// Lyrics may be null or left out, a missing offset reads as 0, and the time may be null or absent.
// Fractions are cut towards zero: 1500.9 gives 1500 and -2.5 gives -2.
TEST_F(PlayerLyricsCacheTest, ValidEntriesReadLeniently) {
    const struct {
        QByteArray content;
        qint64 offset;
        std::optional<QString> lyrics;
    } cases[] = {
        {R"({"stableId":"bvid:BV1ab:cid:42","rawLyrics":null,"lyricOffsetMs":1500.9})", 1500,
         std::nullopt},
        {R"({"stableId":"bvid:BV1ab:cid:42","rawLyrics":"x"})", 0, QStringLiteral("x")},
        {R"({"stableId":"bvid:BV1ab:cid:42","lyricOffsetMs":-2.5,"updatedAtEpochMs":null})", -2,
         std::nullopt},
    };
    for (const auto& c : cases) {
        store(c.content);
        const auto entry = await(repository.getCachedEntry(lyricsCachedItem()));
        ASSERT_TRUE(entry) << c.content.constData();
        EXPECT_EQ(entry->lyricOffsetMs, c.offset);
        EXPECT_EQ(entry->rawLyrics, c.lyrics);
    }
}

// One bad field spoils the whole entry: another item's id, a blank or numeric id, an offset given
// as text or too large for 64 bits, lyrics that are a list. So does an array at the root, text
// that is not JSON, or bytes that are not UTF-8. Removing the entry keeps it from being read again
// at the next load.
TEST_F(PlayerLyricsCacheTest, BadEntriesAreRemovedAndReadAsMisses) {
    const QByteArray bad[] = {
        R"({"stableId":"bvid:BV1ab:cid:43","rawLyrics":"another item"})",
        R"({"stableId":"   ","rawLyrics":"x"})",
        R"({"stableId":7})",
        R"({"stableId":"bvid:BV1ab:cid:42","lyricOffsetMs":"500"})",
        R"({"stableId":"bvid:BV1ab:cid:42","lyricOffsetMs":1e300})",
        R"({"stableId":"bvid:BV1ab:cid:42","rawLyrics":["x"]})",
        R"([{"stableId":"bvid:BV1ab:cid:42"}])",
        "not json",
        "\xff\xfe",
    };
    for (const QByteArray& content : bad) {
        store(content);
        EXPECT_FALSE(await(repository.getCachedEntry(lyricsCachedItem()))) << content.constData();
        EXPECT_FALSE(stillStored()) << content.constData();
    }
}

TEST_F(PlayerLyricsCacheTest, AFileGoneFromDiskIsAMissAndNothingStoredIsAMiss) {
    EXPECT_FALSE(await(repository.getCachedEntry(lyricsCachedItem())));
    // An id alone makes a valid entry, since the other fields may be left out. The miss below
    // therefore comes from the lost file and not from the content.
    store(R"({"stableId":"bvid:BV1ab:cid:42"})");
    const auto file = await(AppLyricsCacheManager::instance().getFileFromCache(
        QStringLiteral("lyrics:bvid:BV1ab:cid:42")));
    // The file is deleted directly, so the cache manager is not told that it has gone.
    ASSERT_TRUE(QFile::remove(file->path));
    EXPECT_FALSE(await(repository.getCachedEntry(lyricsCachedItem())));
}
