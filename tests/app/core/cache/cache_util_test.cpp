/*
 * Checks how CacheUtil measures and empties the image, audio and lyrics caches. Image and audio
 * sizes come from the indexes alone, while the lyrics size also takes in unlisted files lying
 * directly in the folder. fillAllThree() stores known byte counts, so the expected sums can be
 * followed by hand. The last two tests put the wrong kind of entry at a path to make listing or
 * opening fail.
 */
#include "app/core/cache/cache_util.h"
#include "platform/cache/cache_errors.h"
#include "tests/app/core/cache/app_cache_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace varnette::app::test {
namespace {

class CacheUtilTest : public AppCacheTest {
protected:
    QString lyricsFolder() const { return storeDirectory(AppLyricsCacheManager::storeName); }

    // 3 image bytes, 4 audio bytes and 5 lyrics bytes in the indexes; 7 more in an unlisted
    // lyrics file and 100 in a sub-folder of the lyrics folder; 50 unlisted in the image folder.
    void fillAllThree() {
        await(AppImageCacheManager::instance().putFile(QStringLiteral("img"), "123",
                                                       QStringLiteral("jpg")));
        await(AppAudioCacheManager::instance().putFile(QStringLiteral("aud"), "1234",
                                                       QStringLiteral("m4a")));
        await(AppLyricsCacheManager::instance().putFile(QStringLiteral("lrc"), "12345",
                                                        QStringLiteral("json")));
        // Relies on the putFile() calls above having made the store folders, as writeFile() makes
        // none.
        writeFile(lyricsFolder() + QStringLiteral("/unlisted.json"), 7);
        ASSERT_TRUE(QDir().mkpath(lyricsFolder() + QStringLiteral("/sub")));
        writeFile(lyricsFolder() + QStringLiteral("/sub/nested.json"), 100);
        writeFile(storeDirectory(AppImageCacheManager::storeName) + QStringLiteral("/stray.jpg"),
                  50);
    }
};

TEST_F(CacheUtilTest, AllSizesAreZeroBeforeAnythingWasCached) {
    EXPECT_EQ(await(CacheUtil::getImageCacheSizeBytes()), 0);
    EXPECT_EQ(await(CacheUtil::getAudioCacheSizeBytes()), 0);
    EXPECT_EQ(await(CacheUtil::getLyricsCacheSizeBytes()), 0);
    EXPECT_EQ(await(CacheUtil::getTotalCacheSizeBytes()), 0);
    // Measuring must not create the folder, and a missing folder counts as 0 rather than as an
    // error.
    EXPECT_FALSE(QFileInfo::exists(lyricsFolder()));
}

TEST_F(CacheUtilTest, SizesCountTheIndexesAndTheLyricsFolderFilesNotItsSubFolders) {
    fillAllThree();

    EXPECT_EQ(await(CacheUtil::getImageCacheSizeBytes()), 3);
    EXPECT_EQ(await(CacheUtil::getAudioCacheSizeBytes()), 4);
    // 5 listed and 7 unlisted bytes give 12, without the nested 100. The stray 50 in the image
    // folder stay out as well, so the total is 19.
    EXPECT_EQ(await(CacheUtil::getLyricsCacheSizeBytes()), 5 + 7);
    EXPECT_EQ(await(CacheUtil::getTotalCacheSizeBytes()), 3 + 4 + 5 + 7);
}

TEST_F(CacheUtilTest, ClearingTheLyricsCacheRemovesUnlistedFilesAndSubFoldersToo) {
    fillAllThree();

    await(CacheUtil::clearLyricsCache());

    // The filter names hidden and system entries so that a leftover of either kind fails the check
    // too.
    EXPECT_TRUE(
        QDir(lyricsFolder())
            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    // The index has to be emptied along with the folder, so the listed key is no longer found.
    EXPECT_FALSE(await(AppLyricsCacheManager::instance().getFileFromCache(QStringLiteral("lrc"))));
    EXPECT_EQ(await(CacheUtil::getLyricsCacheSizeBytes()), 0);
    EXPECT_EQ(await(CacheUtil::getImageCacheSizeBytes()), 3);
}

TEST_F(CacheUtilTest, ClearingTheImageOrAudioCacheEmptiesThatIndexOnly) {
    struct Case {
        const char* name;
        std::function<QCoro::Task<void>()> clear;
        qint64 imageAfter;
        qint64 audioAfter;
    };
    // Each row gives the bytes left after its own clear: clearing images leaves 0 image and 4
    // audio bytes, clearing audio leaves 3 and 0.
    const Case cases[] = {
        {"image", &CacheUtil::clearImageCache, 0, 4},
        {"audio", &CacheUtil::clearAudioCache, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillAllThree();

        await(c.clear());

        EXPECT_EQ(await(CacheUtil::getImageCacheSizeBytes()), c.imageAfter);
        EXPECT_EQ(await(CacheUtil::getAudioCacheSizeBytes()), c.audioAfter);
        EXPECT_EQ(await(CacheUtil::getLyricsCacheSizeBytes()), 12);
        // Empties the caches so that the next round starts afresh. The stray image file outlives
        // this, and the next fillAllThree() overwrites it with the same 50 bytes.
        await(CacheUtil::clearImageCache());
        await(CacheUtil::clearAudioCache());
        await(CacheUtil::clearLyricsCache());
    }
    // Clearing deletes only what the index lists.
    EXPECT_TRUE(QFileInfo::exists(storeDirectory(AppImageCacheManager::storeName) +
                                  QStringLiteral("/stray.jpg")));
}

TEST_F(CacheUtilTest, ALyricsFolderThatCannotBeListedIsAnError) {
    ASSERT_TRUE(QDir().mkpath(filesDirectory()));
    // A plain file takes the place of the lyrics folder, so the path exists but cannot be listed.
    // Unlike a missing folder this must be reported, and the total must fail too instead of
    // leaving the lyrics out.
    writeFile(lyricsFolder(), 1);

    EXPECT_THROW(await(CacheUtil::getLyricsCacheSizeBytes()), cache::CacheDirectoryError);
    EXPECT_THROW(await(CacheUtil::getTotalCacheSizeBytes()), cache::CacheDirectoryError);
}

TEST_F(CacheUtilTest, AnIndexThatCannotBeOpenedIsAnError) {
    // A folder sits where the audio index file belongs, so the database cannot be opened. The path
    // has to match the manager's databasePath exactly, or a new index would simply be created
    // beside it.
    ASSERT_TRUE(
        QDir().mkpath(folder.filePath(QStringLiteral("data/varnette/varnette_audio_cache.db"))));

    EXPECT_THROW(await(CacheUtil::getAudioCacheSizeBytes()), cache::CacheDatabaseError);
}

} // namespace
} // namespace varnette::app::test
