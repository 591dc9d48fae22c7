// The player controller over the real engine (libmpv, null output), the real loader and audio
// cache, the play-URL resolution against the loopback fake site, and a temporary local store.
#include "app/core/cache/app_cache_managers.h"
#include "app/core/cache/sqlite_cache_database.h"
#include "app/core/storage/box_store.h"
#include "app/core/storage/local_store.h"
#include "app/feature/player/data/app_audio_handler.h"
#include "app/feature/player/data/player_audio_cache_repository.h"
#include "app/feature/player/logic/player_controller.h"
#include "app/feature/player/logic/player_engine_backend.h"
#include "linux/plugins/sqlite/qt_sql_database_plugin.h"
#include "platform/http/http_client.h"
#include "tests/app/feature/player/playurl/playurl_site_fixture.h"
#include "tests/platform/audio/wav_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>

namespace varnette::app::testing {
namespace {

using namespace std::chrono_literals;

class PlayerControllerEndToEndTest : public PlayurlSiteTest {
protected:
    void SetUp() override {
        useAppCacheEnvironment(AppCacheEnvironment{folder.filePath("cache/varnette"),
                                                   folder.filePath("data/varnette"),
                                                   sqliteCacheDatabaseOpener(sqlite),
                                                   std::make_shared<http::HttpClient>(),
                                                   {}});
        audioCache = std::make_unique<PlayerAudioCacheRepository>(AppAudioCacheManager::instance());
        openStore();
        server.serveStatic("/tone.wav", audio::test::makeWav(10s), "audio/wav");
    }
    void TearDown() override {
        if (controller) {
            await(controller->dispose());
        }
        controller.reset();
        store.reset();
        audioCache.reset();
        useAppCacheEnvironment(std::nullopt);
    }

    void openStore() {
        store.reset();
        store = std::make_unique<BoxStore>(folder.filePath("store"));
        registerRecordAdapters(store->adapters());
        await(store->openBox("prefs"));
        await(store->openBox("player_queue_snapshot"));
    }

    PlayerQueueLocalRepository repository() {
        return PlayerQueueLocalRepository(
            store->typedBox<PersistedPlaybackQueue>("player_queue_snapshot"));
    }

    void answerSite() {
        QJsonObject entry = audioEntry(30280, 180200, "tone");
        entry.insert("baseUrl", server.url(u"/tone.wav"));
        entry.insert("base_url", server.url(u"/tone.wav"));
        entry.insert("backupUrl", QJsonArray{});
        entry.insert("backup_url", QJsonArray{});
        answerView();
        // Only the one entry, served by the fake stream host.
        QJsonObject data = withDash(playurlData(), "audio", QJsonArray{entry});
        data = withDash(data, "flac", QJsonValue());
        data = withDash(data, "dolby", QJsonValue());
        answerPlayurl(data);
    }

    void make() {
        auto logEvent = [](const QString&, const PlayerEventDetails&) {};
        PlayerControllerDeps deps;
        deps.backend = std::make_unique<PlayerEngineBackend>(
            container->read(biliPlayerRepositoryProvider), *audioCache,
            [] { return std::optional<BiliSession>(cookieSession()); },
            [] { return PlayerAudioQualityPreference::automatic; }, logEvent);
        deps.audioHandler = &handler;
        deps.queueRepository = repository();
        deps.settings = AppSettingsStore(store->typedBox<QString>("prefs"));
        deps.readPreference = [] { return PlayerAudioQualityPreference::automatic; };
        deps.setPreference = [](PlayerAudioQualityPreference) -> QCoro::Task<void> { co_return; };
        deps.recordRecent = [this](const PlayableItem& item) { recorded.append(item); };
        controller = std::make_unique<PlayerController>(std::move(deps));
    }

    template <typename Predicate>
    bool waitFor(Predicate done, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return done();
    }

    QTemporaryDir folder;
    host::QtSqlDatabasePlugin sqlite;
    std::unique_ptr<PlayerAudioCacheRepository> audioCache;
    std::unique_ptr<BoxStore> store;
    AppAudioHandler handler{nullptr};
    std::unique_ptr<PlayerController> controller;
    QList<PlayableItem> recorded;
    std::vector<QCoro::Task<void>> pending;
};

TEST_F(PlayerControllerEndToEndTest, PlaysSavesOnPauseAndAFreshStartRestoresPaused) {
    answerSite();
    make();
    PlayableItem item = requestedItem();
    pending.push_back(controller->setQueue({item}));
    ASSERT_TRUE(waitFor([&] { return controller->state().isPlaying; }, 5000))
        << controller->state().toString().toStdString();
    ASSERT_TRUE(waitFor([&] { return controller->state().position > 3200ms; }, 8000));
    await(controller->pause());
    const qint64 resume = repository().load()->resumePositionMs;
    EXPECT_GT(resume, 0);
    await(controller->dispose());
    controller.reset();

    // A fresh start: new store, new controller, nothing recorded.
    openStore();
    recorded.clear();
    answerSite();
    make();
    await(controller->restoreFromPersistence());
    EXPECT_TRUE(controller->state().isReady);
    EXPECT_FALSE(controller->state().isPlaying);
    EXPECT_TRUE(recorded.isEmpty());
    ASSERT_TRUE(waitFor(
        [&] { return controller->state().position >= std::chrono::milliseconds(resume - 300); },
        3000));
    EXPECT_EQ(repository().load()->resumePositionMs / 1000, resume / 1000);
}

} // namespace
} // namespace varnette::app::testing
