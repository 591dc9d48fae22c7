#pragma once

#include <QList>
#include <QMetaObject>
#include <qcoro/qcorotask.h>

namespace varnette::plugins {
class PluginRegistry;
} // namespace varnette::plugins

namespace varnette::app {

// What the audio session coordinator needs of the player: two readings of its state, taken at
// the moment of an event, and its pause. The player controller implements it.
class AudioSessionPlayer {
public:
    // PlayerState.hasQueue now.
    virtual bool hasQueue() const = 0;
    // PlayerState.isPlaying now.
    virtual bool isPlaying() const = 0;
    // The player's own pause, so that the state, the media session and the saved queue
    // follow as for any pause.
    virtual QCoro::Task<void> pause() = 0;

protected:
    ~AudioSessionPlayer() = default;
};

// Makes the player give way when the system's audio session asks it to: an interruption
// pauses a non-empty queue, the output becoming noisy pauses a playing player. The end of an
// interruption never resumes playback. It only listens; the audio engine configures and
// activates the session.
//
// Unbound, bound after the first bind, disposed after dispose; a disposed coordinator ignores
// events still delivered and cannot be bound again.
class PlayerAudioSessionCoordinator {
public:
    // `player` and `registry` must outlive the coordinator.
    PlayerAudioSessionCoordinator(AudioSessionPlayer& player,
                                  const plugins::PluginRegistry& registry);
    ~PlayerAudioSessionCoordinator();
    PlayerAudioSessionCoordinator(const PlayerAudioSessionCoordinator&) = delete;
    PlayerAudioSessionCoordinator& operator=(const PlayerAudioSessionCoordinator&) = delete;

    // Subscribes once to the host's audio-session plug-in; later calls do nothing. Throws the
    // registry's error when the host registered none.
    QCoro::Task<void> bind();
    // Once: ignores every later event and cancels the subscriptions, in the order made.
    QCoro::Task<void> dispose();

    bool isBound() const { return m_bound; }
    bool isDisposed() const { return m_disposed; }

private:
    // Each event starts its own handler, without waiting for an earlier one; a failed pause
    // is logged by the spawn and not retried.
    QCoro::Task<void> handleAudioInterruption();
    QCoro::Task<void> handleBecomingNoisy();
    void cancelSubscriptions();

    AudioSessionPlayer& m_player;
    const plugins::PluginRegistry& m_registry;
    QList<QMetaObject::Connection> m_subscriptions;
    bool m_bound = false;
    bool m_disposed = false;
};

} // namespace varnette::app
