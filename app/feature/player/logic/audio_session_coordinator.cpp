/*
 * Turns two signals of the host's audio-session plug-in into pauses of the player. bind() connects
 * each signal to a lambda that spawns its handler, and the handler reads the player's state itself
 * before it awaits the pause. The disposed flag is shared by all of them: it blocks a late bind()
 * and makes a handler that is already spawned return early.
 */
#include "app/feature/player/logic/audio_session_coordinator.h"

#include "app/core/host_plugins/audio_session_plugin.h"
#include "app/core/host_plugins/plugin_names.h"
#include "platform/async/spawn.h"
#include "platform/plugins/plugin_registry.h"

namespace varnette::app {

PlayerAudioSessionCoordinator::PlayerAudioSessionCoordinator(
    AudioSessionPlayer& player, const plugins::PluginRegistry& registry)
    : m_player(player)
    , m_registry(registry) {}

// The connections call back into this object: they must not outlive it, disposed or not.
PlayerAudioSessionCoordinator::~PlayerAudioSessionCoordinator() {
    cancelSubscriptions();
}

QCoro::Task<void> PlayerAudioSessionCoordinator::bind() {
    if (m_bound || m_disposed) {
        co_return;
    }
    auto& session = m_registry.require<AudioSessionPlugin>(plugin_names::audioSession);
    // Whatever its kind, the beginning or the end: every interruption is handled alike.
    m_subscriptions.append(QObject::connect(
        &session, &AudioSessionPlugin::interruption, [this](const AudioInterruptionEvent&) {
            async::spawn(handleAudioInterruption(), QStringLiteral("audio interruption"));
        }));
    m_subscriptions.append(QObject::connect(&session, &AudioSessionPlugin::becomingNoisy, [this] {
        async::spawn(handleBecomingNoisy(), QStringLiteral("audio becoming noisy"));
    }));
    // Set last: when require() throws, the flag stays false and a later bind() can try again.
    m_bound = true;
}

QCoro::Task<void> PlayerAudioSessionCoordinator::dispose() {
    if (m_disposed) {
        co_return;
    }
    m_disposed = true;
    cancelSubscriptions();
}

QCoro::Task<void> PlayerAudioSessionCoordinator::handleAudioInterruption() {
    // Asks for a queue, not for playback, so a track that is still loading is paused too; becoming
    // noisy below needs a playing player.
    if (m_disposed || !m_player.hasQueue()) {
        co_return;
    }
    co_await m_player.pause();
}

QCoro::Task<void> PlayerAudioSessionCoordinator::handleBecomingNoisy() {
    if (m_disposed || !m_player.isPlaying()) {
        co_return;
    }
    co_await m_player.pause();
}

void PlayerAudioSessionCoordinator::cancelSubscriptions() {
    for (const QMetaObject::Connection& subscription : std::as_const(m_subscriptions)) {
        QObject::disconnect(subscription);
    }
    m_subscriptions.clear();
}

} // namespace varnette::app
