#pragma once

#include "app/core/host_plugins/media_session_item.h"
#include "app/core/host_plugins/media_session_playback_state.h"
#include "app/feature/player/domain/player_queue.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class MediaSessionPlugin;
class PlayerCommandTarget;
struct PlayableItem;

// What the controller reports with each playback change (updatePlaybackSnapshot's named
// arguments).
struct PlayerPlaybackSnapshot {
    std::chrono::microseconds bufferedPosition{0};
    std::optional<std::chrono::microseconds> duration{};
    bool hasNext = false;
    bool hasPrevious = false;
    bool playing = false;
    std::chrono::microseconds position{0};
    MediaProcessingState processingState = MediaProcessingState::idle;
    std::optional<int> queueIndex{}; // the current item's place in the queue; none: not in it
};

// The two-way bridge between the player and the system's media session: the controller
// publishes the queue, the current item and the playback state into it, and the system's
// commands reach the controller (the target) through it. Without a target a command does
// nothing; a failure of the target's operation passes back to the caller unchanged.
class AppAudioHandler : public QObject {
    Q_OBJECT
public:
    // `session` may be null (no media session on this system): everything is still kept.
    explicit AppAudioHandler(MediaSessionPlugin* session, QObject* parent = nullptr);
    ~AppAudioHandler() override;

    void attachTarget(PlayerCommandTarget* target);
    // Clears the target only when it is `target`.
    void detachTarget(PlayerCommandTarget* target);
    PlayerCommandTarget* target() const { return m_target; }

    // The player's queue as it holds it: the system shows no track list, so no entry becomes
    // a media item, and a queue of any length costs the same to publish.
    void updateQueue(PlayerQueue queue);
    void updateCurrentMediaItem(std::optional<MediaItem> item);
    void updatePlaybackSnapshot(const PlayerPlaybackSnapshot& snapshot);
    void updateVolume(double volume);
    // An empty queue, no current item, and a playback state with nothing to skip to.
    void clearSession();

    const PlayerQueue& queue() const { return m_queue; }
    const std::optional<MediaItem>& mediaItem() const { return m_mediaItem; }
    const MediaPlaybackState& playbackState() const { return m_playbackState; }
    double volume() const { return m_volume; }

    // The system's commands, each forwarded to the target and waited for.
    QCoro::Task<void> play();
    QCoro::Task<void> pause();
    QCoro::Task<void> stop();
    QCoro::Task<void> seek(std::chrono::microseconds position);
    QCoro::Task<void> skipToNext();
    QCoro::Task<void> skipToPrevious();
    QCoro::Task<void> setVolume(double volume);
    // The main media button: pause while the published state says playing, else play.
    QCoro::Task<void> playPause();

Q_SIGNALS:
    void queueChanged();
    void mediaItemChanged();
    void playbackStateChanged();

private:
    void connectSession();

    QPointer<MediaSessionPlugin> m_session;
    PlayerCommandTarget* m_target = nullptr;
    PlayerQueue m_queue;
    std::optional<MediaItem> m_mediaItem;
    MediaPlaybackState m_playbackState;
    double m_volume = 1.0;
};

// The controls, compact indices, system actions and queue index for a snapshot, as
// updatePlaybackSnapshot publishes them.
MediaPlaybackState buildPlaybackState(const PlayerPlaybackSnapshot& snapshot);

} // namespace varnette::app
