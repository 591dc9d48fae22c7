/*
 * Checks the cache managers reached through instance(): their settings, where files and index rows
 * end up, and what a change of environment does to them. The environment is shared by the whole
 * process, so the fixture sets one in a temporary folder before each test and removes it
 * afterwards. Tests of the default environment first take the fixture's one away.
 */
#include "app/core/host_plugins/plugin_names.h"
#include "platform/cache/cache_errors.h"
#include "platform/plugins/plugin_errors.h"
#include "platform/plugins/plugin_registry.h"
#include "tests/app/core/cache/app_cache_test_support.h"

#include <QFileInfo>
#include <functional>

namespace varnette::app::test {
namespace {

using std::chrono::days;

TEST_F(AppCacheTest, EachStoreHasItsNameExpiryLimitAndPlaces) {
    struct Case {
        // A function, so the loop can call it twice and compare the addresses to show that both
        // calls give one object. The return type spelled out in each lambda turns three manager
        // classes into the common base.
        std::function<cache::CacheManager&()> instance;
        QString storeName;
        days expiry;
        int maxObjects;
    };
    const Case cases[] = {
        {[]() -> cache::CacheManager& { return AppImageCacheManager::instance(); },
         QStringLiteral("varnette_image_cache"), days(14), 400},
        {[]() -> cache::CacheManager& { return AppAudioCacheManager::instance(); },
         QStringLiteral("varnette_audio_cache"), days(21), 120},
        {[]() -> cache::CacheManager& { return AppLyricsCacheManager::instance(); },
         QStringLiteral("varnette_lyrics_cache"), days(60), 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storeName.toStdString());
        const auto& config = c.instance().config();
        EXPECT_EQ(config.storeName, c.storeName);
        EXPECT_EQ(config.expiry, c.expiry);
        EXPECT_EQ(config.maxObjects, c.maxObjects);
        EXPECT_EQ(config.maxConcurrentDownloads, 10);
        EXPECT_EQ(config.directory, storeDirectory(c.storeName));
        EXPECT_EQ(config.databasePath, folder.filePath(QStringLiteral("data/varnette/") +
                                                       c.storeName + QStringLiteral(".db")));
        EXPECT_EQ(&c.instance(), &c.instance());
    }
}

TEST_F(AppCacheTest, AStoreKeepsItsFilesInAPrivateFolderAndItsIndexThroughThePlugin) {
    auto& audio = AppAudioCacheManager::instance();
    const auto put =
        await(audio.putFile(QStringLiteral("bvid:BV1xx411c7mD"), "audio", QStringLiteral("m4a")));

    const QFileInfo store(storeDirectory(AppAudioCacheManager::storeName));
    EXPECT_EQ(QFileInfo(put.path).absolutePath(), store.absoluteFilePath());
    // The mask keeps just the read bits of group and others, and both must be off; the owner's
    // bits do not matter here.
    EXPECT_EQ(store.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    // Opens the index through the plug-in and reads it with SQL, so the row is checked without the
    // manager's help: one row, with the key given to putFile() and a length of 5, the bytes of
    // "audio".
    const auto index = plugin.open(audio.config().databasePath);
    const auto rows = index->execute(QStringLiteral("SELECT key, length FROM cache_objects"), {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("bvid:BV1xx411c7mD"));
    EXPECT_EQ(rows[0][1].toLongLong(), 5);
}

TEST_F(AppCacheTest, ANewEnvironmentBuildsTheManagersAnew) {
    // A copy rather than a reference, because the configuration belongs to a manager that the
    // switch below replaces.
    const QString before = AppImageCacheManager::instance().config().directory;
    useAppCacheEnvironment(AppCacheEnvironment{folder.filePath(QStringLiteral("elsewhere")),
                                               folder.filePath(QStringLiteral("data")),
                                               sqliteCacheDatabaseOpener(plugin),
                                               {},
                                               {}});

    EXPECT_NE(AppImageCacheManager::instance().config().directory, before);
    EXPECT_EQ(AppImageCacheManager::instance().config().directory,
              folder.filePath(QStringLiteral("elsewhere/varnette_image_cache")));
}

TEST_F(AppCacheTest, TheDefaultEnvironmentNeedsAStartedApplication) {
    // Without the fixture's environment, instance() has to fall back to the default one.
    useAppCacheEnvironment(std::nullopt);
    EXPECT_THROW(AppImageCacheManager::instance(), cache::CacheError);
}

TEST_F(AppCacheTest, TheDefaultEnvironmentTakesTheSqlitePlugInOfTheRegistryItIsGiven) {
    plugins::PluginRegistry registry;
    // The fixture's environment has to go first, or the managers would be built from it and the
    // registry would not be asked.
    useAppCacheEnvironment(std::nullopt);
    useDefaultAppCacheEnvironment(&registry);
    // A registry without the plug-in is the registry's own error, at first use.
    EXPECT_THROW(AppImageCacheManager::instance(), plugins::PluginError);

    // A plug-in registered after the failed use still counts: the lyrics manager, built next,
    // finds it in the same registry.
    registry.registerPlugin(QString(plugin_names::sqliteDatabase),
                            std::make_unique<varnette::host::QtSqlDatabasePlugin>());
    const auto& config = AppLyricsCacheManager::instance().config();
    // Just the end of the path is compared, as the default environment does not use the fixture's
    // folder.
    EXPECT_TRUE(config.directory.endsWith(QStringLiteral("/varnette_lyrics_cache")));
    EXPECT_TRUE(config.openDatabase);
    // The registry is local to this test, so its address must be withdrawn before the test ends.
    // The second call makes later managers be built anew rather than keep what came from this
    // registry.
    useDefaultAppCacheEnvironment(nullptr);
    useAppCacheEnvironment(std::nullopt);
}

} // namespace
} // namespace varnette::app::test
