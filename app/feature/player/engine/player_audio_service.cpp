/*
 * Builds the media session handler once, starts the session with it and then hands the same
 * handler to every caller. Two function-local statics carry the state: held() owns the finished
 * handler, and starting() is set from the first attempt on and cleared only when that attempt
 * fails.
 */
#include "app/feature/player/engine/player_audio_service.h"

#include "app/core/host_plugins/media_session_plugin.h"
#include "app/core/host_plugins/plugin_names.h"
#include "platform/plugins/plugin_registry.h"

namespace varnette::app {

MediaSessionConfig PlayerAudioService::config() {
    return {.notificationChannelId = QStringLiteral("com.example.varnette.channel.audio"),
            .notificationChannelName = QStringLiteral("Varnette Playback"),
            .notificationOngoing = true};
}

std::unique_ptr<AppAudioHandler>& PlayerAudioService::held() {
    // The process's one handler; it lives until the process ends, as the session does.
    static std::unique_ptr<AppAudioHandler> handler;
    return handler;
}

bool& PlayerAudioService::starting() {
    static bool started = false;
    return started;
}

QCoro::Task<void> PlayerAudioService::initialize(plugins::PluginRegistry* registry) {
    if (held() || starting()) {
        co_return;
    }
    // Set before the await below, which may suspend: a second call arriving meanwhile returns at
    // once, though handler() still throws until the first has finished.
    starting() = true;
    try {
        auto* session =
            registry ? registry->find<MediaSessionPlugin>(plugin_names::mediaSession) : nullptr;
        auto handler = std::make_unique<AppAudioHandler>(session);
        if (session) {
            co_await session->start(config());
        }
        // Stored only after the session has started, so a failed start leaves held() empty.
        held() = std::move(handler);
    } catch (...) {
        // A failed start may be tried again.
        starting() = false;
        throw;
    }
}

AppAudioHandler& PlayerAudioService::handler() {
    if (!held()) {
        throw AudioServiceStateError(
            QStringLiteral("PlayerAudioService has not been initialized."));
    }
    return *held();
}

} // namespace varnette::app
