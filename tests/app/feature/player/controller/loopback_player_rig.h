#pragma once

// The player's whole road on this machine: the loopback fake site answers the view and
// play-URL requests for one item whose stream, a WAV tone, the same server serves; the real
// engine (libmpv), loader and audio cache work under a temporary folder. Shared by the end-to-end
// test and the time-to-audio benchmark.
#include "app/core/cache/app_cache_managers.h"
#include "app/core/cache/sqlite_cache_database.h"
#include "app/core/settings/app_settings_store.h"
#include "app/core/storage/box_store.h"
#include "app/core/storage/local_store.h"
#include "app/feature/player/data/bili_player_repository.h"
#include "app/feature/player/data/player_audio_cache_repository.h"
#include "app/feature/player/engine/app_audio_handler.h"
#include "app/feature/player/engine/player_engine_backend.h"
#include "app/feature/player/logic/player_controller.h"
#include "app/record_adapters.h"
#include "linux/plugins/sqlite/qt_sql_database_plugin.h"
#include "platform/http/http_client.h"
#include "tests/app/feature/player/playurl/playurl_site_fixture.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace varnette::app::testing {

inline constexpr char kTonePath[] = "/tone.wav";

// The play-URL answer with the tone as its only candidate: no backups, no lossless entry.
inline QJsonObject tonePlayurlData(const fakes::FakeHttpServer& server) {
    const QString tone = server.url(QString::fromLatin1(kTonePath));
    QJsonObject entry = audioEntry(30280, 180200, "tone");
    entry.insert("baseUrl", tone);
    entry.insert("base_url", tone);
    entry.insert("backupUrl", QJsonArray{});
    entry.insert("backup_url", QJsonArray{});
    QJsonObject data = withDash(playurlData(), "audio", QJsonArray{entry});
    data = withDash(data, "flac", QJsonValue());
    return withDash(data, "dolby", QJsonValue());
}

// The process-wide audio cache under `folder`, its index in the host's SQLite plug-in.
inline void useTemporaryAppCaches(const QTemporaryDir& folder, host::QtSqlDatabasePlugin& sqlite) {
    useAppCacheEnvironment(AppCacheEnvironment{folder.filePath("cache/varnette"),
                                               folder.filePath("data/varnette"),
                                               sqliteCacheDatabaseOpener(sqlite),
                                               std::make_shared<http::HttpClient>(),
                                               {}});
}

// A box store with the two boxes the controller uses.
inline std::unique_ptr<BoxStore> openPlayerStore(const QString& path) {
    auto store = std::make_unique<BoxStore>(path);
    registerRecordAdapters(store->adapters());
    await(store->openBox("prefs"));
    await(store->openBox("player_queue_snapshot"));
    return store;
}

// A controller over the real engine and loader, with the session's Cookie for the site and the
// stream host, and the automatic quality.
inline std::unique_ptr<PlayerController>
makeEngineController(BiliPlayerRepository& site, PlayerAudioCacheRepository& audioCache,
                     AppAudioHandler& handler, BoxStore& store,
                     std::function<void(const PlayableItem&)> recordRecent,
                     PlayerEngineBackend** madeBackend = nullptr) {
    auto logEvent = [](const QString&, const PlayerEventDetails&) {};
    PlayerControllerDeps deps;
    auto backend = std::make_unique<PlayerEngineBackend>(
        site, audioCache, [] { return std::optional<BiliSession>(cookieSession()); },
        [] { return PlayerAudioQualityPreference::automatic; }, logEvent);
    if (madeBackend) {
        *madeBackend = backend.get();
    }
    deps.backend = std::move(backend);
    deps.audioHandler = &handler;
    deps.queueRepository =
        PlayerQueueLocalRepository(store.typedBox<PersistedPlaybackQueue>("player_queue_snapshot"));
    deps.settings = AppSettingsStore(store.typedBox<QString>("prefs"));
    deps.readPreference = [] { return PlayerAudioQualityPreference::automatic; };
    deps.setPreference = [](PlayerAudioQualityPreference) -> QCoro::Task<void> { co_return; };
    deps.recordRecent = std::move(recordRecent);
    return std::make_unique<PlayerController>(std::move(deps));
}

} // namespace varnette::app::testing
