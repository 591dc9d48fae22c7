/*
 * Relays between the player and the media session in both directions. Updates from the player are
 * kept here, passed to the session if there is one, except for the queue, and, except for the
 * volume, announced by a signal. Commands from the session arrive as its signals, start a
 * coroutine here and end in the attached target. The kept playback state joins the two directions,
 * since the play-pause command decides by it.
 */
#include "app/feature/player/engine/app_audio_handler.h"

#include "app/core/host_plugins/media_session_plugin.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/engine/player_command_target.h"
#include "platform/async/spawn.h"

namespace varnette::app {

// Controls are appended in display order, and the compact indices are positions in that list, so
// they have to be worked out after it is complete.
MediaPlaybackState buildPlaybackState(const PlayerPlaybackSnapshot& snapshot) {
    MediaPlaybackState state;
    if (snapshot.hasPrevious) {
        state.controls << MediaAction::skipToPrevious;
    }
    state.controls << (snapshot.playing ? MediaAction::pause : MediaAction::play);
    if (snapshot.hasNext) {
        state.controls << MediaAction::skipToNext;
    }
    state.controls << MediaAction::stop;

    // Stop never takes a compact place. With both neighbours while playing, the controls are
    // previous, pause, next, stop and the compact indices 0, 1, 2; with only a next entry while
    // paused they are play, next, stop and 0, 1.
    for (int i = 0; i < state.controls.size() && state.compactActionIndices.size() < 3; ++i) {
        const auto action = state.controls[i];
        if (action == MediaAction::skipToPrevious || action == MediaAction::play ||
            action == MediaAction::pause || action == MediaAction::skipToNext) {
            state.compactActionIndices << i;
        }
    }
    // This list is the same for every snapshot: the skip actions stay in it even when the queue
    // has no neighbour and their buttons are left out.
    state.systemActions = {MediaAction::seek,         MediaAction::seekForward,
                           MediaAction::seekBackward, MediaAction::play,
                           MediaAction::pause,        MediaAction::stop,
                           MediaAction::skipToNext,   MediaAction::skipToPrevious};
    state.queueIndex = snapshot.queueIndex;
    state.processingState = snapshot.processingState;
    state.playing = snapshot.playing;
    state.position = snapshot.position;
    state.bufferedPosition = snapshot.bufferedPosition;
    return state;
}

AppAudioHandler::AppAudioHandler(MediaSessionPlugin* session, QObject* parent)
    : QObject(parent)
    , m_session(session) {
    connectSession();
}

AppAudioHandler::~AppAudioHandler() = default;

void AppAudioHandler::connectSession() {
    if (!m_session) {
        return;
    }
    // The session does not wait for a command; a failure is logged where it ends.
    const auto forward = [this](auto command, const char* what) {
        // The command is a pointer to one of this class's coroutines, and the text only labels it
        // for the log. That text is kept as a bare pointer, so it must outlive the connection, as
        // string literals do.
        return [this, command, what] {
            async::spawn((this->*command)(),
                         QStringLiteral("media session command %1").arg(QLatin1String(what)));
        };
    };
    connect(m_session, &MediaSessionPlugin::playRequested, this,
            forward(&AppAudioHandler::play, "play"));
    connect(m_session, &MediaSessionPlugin::pauseRequested, this,
            forward(&AppAudioHandler::pause, "pause"));
    connect(m_session, &MediaSessionPlugin::playPauseRequested, this,
            forward(&AppAudioHandler::playPause, "play-pause"));
    connect(m_session, &MediaSessionPlugin::stopRequested, this,
            forward(&AppAudioHandler::stop, "stop"));
    connect(m_session, &MediaSessionPlugin::nextRequested, this,
            forward(&AppAudioHandler::skipToNext, "next"));
    connect(m_session, &MediaSessionPlugin::previousRequested, this,
            forward(&AppAudioHandler::skipToPrevious, "previous"));
    // Seek and volume carry an argument, which the shared wrapper has no place for, so they get
    // their own lambdas.
    connect(m_session, &MediaSessionPlugin::seekRequested, this,
            [this](std::chrono::microseconds position) {
                async::spawn(seek(position), QStringLiteral("media session command seek"));
            });
    connect(m_session, &MediaSessionPlugin::volumeRequested, this, [this](double volume) {
        async::spawn(setVolume(volume), QStringLiteral("media session command volume"));
    });
}

// The target is not owned and nothing here notices its destruction, so it has to be detached
// before it goes away. Attaching another one simply takes its place.
void AppAudioHandler::attachTarget(PlayerCommandTarget* target) {
    m_target = target;
}

void AppAudioHandler::detachTarget(PlayerCommandTarget* target) {
    // If B was attached after A, a late detach by A leaves B in place.
    if (m_target == target) {
        m_target = nullptr;
    }
}

void AppAudioHandler::updateQueue(PlayerQueue queue) {
    // The queue is kept and announced but not sent to the session.
    m_queue = std::move(queue);
    Q_EMIT queueChanged();
}

void AppAudioHandler::updateCurrentMediaItem(std::optional<MediaItem> item) {
    m_mediaItem = std::move(item);
    // The pointer is a QPointer, so it also turns null when the session object is destroyed.
    if (m_session) {
        m_session->setMediaItem(m_mediaItem);
    }
    Q_EMIT mediaItemChanged();
}

void AppAudioHandler::updatePlaybackSnapshot(const PlayerPlaybackSnapshot& snapshot) {
    m_playbackState = buildPlaybackState(snapshot);
    if (m_session) {
        m_session->setPlaybackState(m_playbackState);
    }
    Q_EMIT playbackStateChanged();
    // A duration that differs from the item's, often known only once playback has loaded, is
    // written into the item and published again. A snapshot without one keeps the item's duration,
    // and an equal one publishes nothing, so repeated position updates do not resend the item.
    if (m_mediaItem && snapshot.duration && m_mediaItem->duration != snapshot.duration) {
        // Works on a copy, because the update replaces m_mediaItem as a whole.
        auto item = *m_mediaItem;
        item.duration = snapshot.duration;
        updateCurrentMediaItem(std::move(item));
    }
}

void AppAudioHandler::updateVolume(double volume) {
    m_volume = volume;
    if (m_session) {
        m_session->setVolume(volume);
    }
}

// The volume is left as it is. The default snapshot leaves play and stop as the controls, with
// play at compact index 0.
void AppAudioHandler::clearSession() {
    updateQueue({});
    updateCurrentMediaItem(std::nullopt);
    // The last snapshot still offers the old queue's neighbours; an empty player has none.
    updatePlaybackSnapshot({});
}

QCoro::Task<void> AppAudioHandler::play() {
    // The target is read once, when the command starts. Attaching or detaching during the wait
    // affects later commands, not this one.
    if (auto* target = m_target) {
        co_await target->play();
    }
}

QCoro::Task<void> AppAudioHandler::pause() {
    if (auto* target = m_target) {
        co_await target->pause();
    }
}

QCoro::Task<void> AppAudioHandler::stop() {
    if (auto* target = m_target) {
        co_await target->stop();
    }
}

QCoro::Task<void> AppAudioHandler::seek(std::chrono::microseconds position) {
    if (auto* target = m_target) {
        co_await target->seek(position);
    }
}

QCoro::Task<void> AppAudioHandler::skipToNext() {
    if (auto* target = m_target) {
        co_await target->skipToNext();
    }
}

QCoro::Task<void> AppAudioHandler::skipToPrevious() {
    if (auto* target = m_target) {
        co_await target->skipToPrevious();
    }
}

QCoro::Task<void> AppAudioHandler::setVolume(double volume) {
    if (auto* target = m_target) {
        co_await target->setVolume(volume);
    }
}

QCoro::Task<void> AppAudioHandler::playPause() {
    // The decision rests on the last published snapshot, not on the target itself, so two presses
    // before the next snapshot send the same command twice.
    if (m_playbackState.playing) {
        co_await pause();
    } else {
        co_await play();
    }
}

} // namespace varnette::app
