/*
 * Wires the player controller to the rest of the app: it gathers everything the controller needs
 * from the state container and hands it over in one move. The backend gets the two repositories
 * and closures for the session, the quality preference and the log. The closures look their
 * providers up again at each call, so a changed session or preference is seen without building the
 * controller anew.
 */
#include "app/feature/player/logic/player_controller_provider.h"

#include "app/core/bili/bili_session_controller.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "app/feature/player/data/bili_player_repository.h"
#include "app/feature/player/data/player_audio_cache_repository.h"
#include "app/feature/player/engine/app_audio_handler_provider.h"
#include "app/feature/player/engine/player_engine_backend.h"
#include "app/feature/player/logic/player_audio_quality_preference_logic.h"
#include "app/feature/recent/logic/recent_playback_controller.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_ref.h"

namespace varnette::app {

std::unique_ptr<PlayerController> buildPlayerController(state::ProviderRef& ref) {
    // The closures below keep a reference to the container, so it must outlive the controller that
    // holds them.
    state::ProviderContainer& container = ref.container();
    // The loader keeps these for the run, so this provider follows them.
    BiliPlayerRepository& playerRepository = ref.watch(biliPlayerRepositoryProvider);
    PlayerAudioCacheRepository& audioCache = ref.watch(playerAudioCacheRepositoryProvider);
    auto readPreference = [&container] {
        return container.read(playerAudioQualityPreferenceLogicProvider).state();
    };
    auto readSession = [&container]() -> std::optional<BiliSession> {
        return container.read(biliSessionControllerProvider).state();
    };
    const AppLogger logger(QStringLiteral("PlayerController"));
    // The logger is captured by value because the backend calls this long after the local one is
    // gone.
    auto logEvent = [logger](const QString& event, const PlayerEventDetails& details) {
        logger.d(formatPlayerEvent(event, details));
    };

    PlayerControllerDeps deps;
    deps.backend = std::make_unique<PlayerEngineBackend>(playerRepository, audioCache, readSession,
                                                         readPreference, logEvent);
    deps.audioHandler = ref.read(appAudioHandlerProvider);
    deps.queueRepository = ref.read(playerQueueLocalRepositoryProvider);
    deps.settings = ref.read(appSettingsStoreProvider);
    deps.readPreference = readPreference;
    deps.setPreference = [&container](PlayerAudioQualityPreference preference) {
        return container.read(playerAudioQualityPreferenceLogicProvider).setPreference(preference);
    };
    // The task is spawned because the callback returns nothing to wait on; playback goes on while
    // the entry is being recorded.
    deps.recordRecent = [&container](const PlayableItem& item) {
        async::spawn(recordRecentPlayback(container, item), QStringLiteral("recent playback"));
    };
    deps.registry = ref.read(pluginRegistryProvider);
    return std::make_unique<PlayerController>(std::move(deps));
}

} // namespace varnette::app
