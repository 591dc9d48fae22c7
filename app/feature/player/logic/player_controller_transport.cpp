// Transport, volume, queue mode, quality changes and the engine's events of the player
// controller.
#include "app/core/settings/settings_keys.h"
#include "app/feature/player/logic/player_controller.h"

#include "app/feature/player/engine/player_media_item.h"
#include "platform/async/spawn.h"
#include "platform/audio/audio_processing_state.h"

#include <cmath>

namespace varnette::app {

using std::chrono::microseconds;

// The finite check comes first because std::clamp hands NaN back unchanged. So 1.4 becomes 1.0 and
// -0.2 becomes 0.0, while NaN and both infinities become 1.0.
double sanitizeVolume(double volume) {
    if (!std::isfinite(volume)) {
        return 1.0;
    }
    return std::clamp(volume, 0.0, 1.0);
}

QCoro::Task<void> PlayerController::play() {
    noteUserCommand();
    const PlayerState& now = state();
    if (!now.hasQueue()) {
        // With no queue there is nothing to load, so the wish is only noted, and only when the
        // item on show comes from the saved entry. An empty player or one whose queue was cleared
        // notes false, and restoreFromPersistence then has no play to honour.
        m_playWhenRestored = now.currentItem.has_value() && !m_queueTouched;
        co_return;
    }
    if (now.isLoading) {
        m_loadingAutoplay = true;
    }
    LoadOptions options;
    if (!now.currentQueueIndex) {
        co_await loadQueueIndex(0, true, now.position, options);
        co_return;
    }
    // After stop() the entry is not ready and its position is 0, so play loads it again from the
    // start; after a restore that failed, the position still holds the saved place. While a load
    // runs this branch is passed over, so that a second load does not begin beside it.
    if (!now.isReady && !now.isLoading) {
        co_await loadQueueIndex(*now.currentQueueIndex, true, now.position, options);
        co_return;
    }
    co_await m_backend.play();
}

// Takes back a play still waiting for the restore, then pauses the engine and saves the queue with
// its resume position. The playing flag is not set here: it follows from the engine's own event in
// onPlayerState. Before the restore the queue is empty and untouched, so the save leaves the
// stored one as it is.
QCoro::Task<void> PlayerController::pause() {
    noteUserCommand();
    m_playWhenRestored = false;
    if (state().isLoading) {
        m_loadingAutoplay = false;
    }
    const auto alive = liveness();
    co_await m_backend.pause();
    if (!alive) {
        co_return;
    }
    co_await saveQueueOrTell();
}

QCoro::Task<void> PlayerController::togglePlayback() {
    if (state().isPlaying) {
        co_await pause();
    } else {
        co_await play();
    }
}

QCoro::Task<void> PlayerController::seek(microseconds position) {
    noteUserCommand();
    if (state().isLoading) {
        // The engine has no source to seek in yet: the load starts at this place instead.
        m_loadingStart = position;
        PlayerState next = state();
        next.position = position;
        setState(next);
        publishMediaSession();
        co_return;
    }
    // The state is not changed here: the new position comes back through positionStream, where
    // publishPositionStep sees the jump and tells the media session.
    co_await m_backend.seek(position);
}

// Halts the engine but keeps the queue and the current item, so that play can load the entry
// again. The generation is raised before the wait, which makes a running load stale at once. If
// something newer raises it again during the wait, the reset below is skipped, as it would wipe
// the newer state.
QCoro::Task<void> PlayerController::stop() {
    noteUserCommand();
    const int generation = nextGeneration();
    const auto alive = liveness();
    co_await m_backend.stop();
    if (!alive || !isCurrent(generation)) {
        co_return;
    }
    PlayerState next = state();
    next.isReady = false;
    next.isPlaying = false;
    next.isBuffering = false;
    next.position = microseconds{0};
    next.bufferedPosition = microseconds{0};
    // The new generation dropped any running load: nothing is loading any more, so that
    // play loads the entry again.
    if (next.isLoading) {
        next.isLoading = false;
        // Only the hints that describe a load go with it; another one, such as an error, stays on
        // show.
        if (next.statusHint == PlayerStatusHint::resolvingAudio ||
            next.statusHint == PlayerStatusHint::connectingStream ||
            next.statusHint == PlayerStatusHint::loadingCache) {
            next.statusHint = std::nullopt;
        }
    }
    setState(next);
    publishMediaSession();
    co_await saveQueueOrTell();
}

QCoro::Task<void> PlayerController::skipToNext() {
    noteUserCommand();
    // A skip asked while another is still loading its entry is dropped, though it has been counted
    // as a command. handlePlaybackCompleted reads the same flag, so a track that ends during a
    // skip does not move the queue a second time.
    if (m_isSkippingToNext) {
        co_return;
    }
    m_isSkippingToNext = true;
    const std::optional<int> next = m_deps.queueManager.resolveNextIndex(
        state().currentQueueIndex, state().queueMode, state().queue);
    try {
        if (next) {
            co_await skipToQueueIndex(*next);
        } else {
            // At the end of the queue the index, the item and the position stay as they are; only
            // the playing flags go down.
            PlayerState changed = state();
            changed.isPlaying = false;
            changed.isBuffering = false;
            setState(changed);
            publishMediaSession();
        }
    } catch (...) {
        // A flag left set after a failure would block every later skip and the move to the next
        // entry at a track's end.
        m_isSkippingToNext = false;
        throw;
    }
    m_isSkippingToNext = false;
}

QCoro::Task<void> PlayerController::skipToPrevious() {
    noteUserCommand();
    const std::optional<int> previous = m_deps.queueManager.resolvePreviousIndex(
        state().currentQueueIndex, state().queueMode, state().queue);
    if (!previous) {
        // With nothing before it, the current entry starts over. seek() counts the command a
        // second time, which does no harm: the restore only compares whether the count has
        // changed.
        co_await seek(microseconds{0});
        co_return;
    }
    co_await skipToQueueIndex(*previous);
}

// The state and the media session change before the engine is asked, so the controls answer at
// once; the setting is written last, after the engine has taken the value. Zero is not kept as the
// last non-zero volume, so toggleMute has a level to return to.
QCoro::Task<void> PlayerController::setVolume(double volume) {
    const double v = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 1.0;
    if (v > 0) {
        m_lastNonZeroVolume = v;
    }
    PlayerState next = state();
    next.volume = v;
    setState(next);
    publishVolume();
    const auto alive = liveness();
    co_await m_backend.setVolume(v);
    if (!alive) {
        co_return;
    }
    co_await m_deps.settings->writeDouble(settings_keys::playerVolume.name, v);
}

// From 0.4 the first call keeps 0.4, sets 0 and returns 0.0; the next finds 0, sets 0.4 and
// returns it. When the stored volume was 0 at the start, the remembered level is still its initial
// 1.0 until a higher volume than 0 is set or reported.
QCoro::Task<double> PlayerController::toggleMute() {
    if (state().volume > 0) {
        m_lastNonZeroVolume = state().volume;
        co_await setVolume(0);
        co_return 0.0;
    }
    const double v = m_lastNonZeroVolume > 0 ? m_lastNonZeroVolume : 1.0;
    co_await setVolume(v);
    co_return v;
}

double PlayerController::readPersistedVolume() const {
    return sanitizeVolume(m_deps.settings->readDouble(settings_keys::playerVolume));
}

void PlayerController::setQueueMode(PlayerQueueMode mode) {
    if (state().queueMode == mode) {
        return;
    }
    m_deps.queueManager.resetForQueue();
    // This copy is what saveQueueEdit goes back to if the save fails. It must be taken before
    // setState, and the save started after it, because saveQueueEdit takes the state it finds as
    // the edited one.
    const PlayerState before = state();
    PlayerState next = state();
    next.queueMode = mode;
    setState(next);
    publishMediaSession();
    async::spawn(saveQueueEdit(before), QStringLiteral("queue snapshot after a mode change"));
}

void PlayerController::toggleQueueMode() {
    switch (state().queueMode) {
    case PlayerQueueMode::sequence:
        setQueueMode(PlayerQueueMode::singleRepeat);
        break;
    case PlayerQueueMode::singleRepeat:
        setQueueMode(PlayerQueueMode::shuffle);
        break;
    case PlayerQueueMode::shuffle:
        setQueueMode(PlayerQueueMode::sequence);
        break;
    }
}

PlayerAudioQualityPreference PlayerController::currentPreference() const {
    return m_deps.readPreference ? m_deps.readPreference() : PlayerAudioQualityPreference{};
}

// Picks a quality for the current entry alone and leaves the general preference as it is. Asking
// for the quality already playing does nothing. The cached resolution is dropped and the choice
// recorded before the reload begins, so that the load meets both changes.
QCoro::Task<void> PlayerController::switchCurrentAudioQuality(std::optional<int> qualityId) {
    if (!state().hasActiveQueueIndex() || !state().currentItem) {
        co_return;
    }
    const std::optional<int> currentQuality =
        state().audioStream ? state().audioStream->qualityId : std::nullopt;
    if (currentQuality == qualityId) {
        co_return;
    }
    const PlayableItem item = *state().currentItem;
    m_backend.clearResolvedEntryCache(item, currentPreference(), qualityId);
    m_preferredQualityIds.insert(item.stableId(), qualityId);
    co_await reloadCurrentAfterQualityChange();
}

QCoro::Task<void>
PlayerController::setAudioQualityPreference(PlayerAudioQualityPreference preference) {
    // Read before the wait, because the reader gives the new preference once it has been set; the
    // cache entries under both are cleared below.
    const PlayerAudioQualityPreference old = currentPreference();
    if (preference == old) {
        co_return;
    }
    const auto alive = liveness();
    co_await m_deps.setPreference(preference);
    // The queue may have been cleared or the controller destroyed while the preference was being
    // stored, so the entry is looked up only now.
    if (!alive || !state().hasActiveQueueIndex() || !state().currentItem) {
        co_return;
    }
    const PlayableItem item = *state().currentItem;
    // A quality picked for this entry would outweigh the new preference, so it is forgotten; picks
    // made for other entries stay.
    m_preferredQualityIds.remove(item.stableId());
    m_backend.clearResolvedEntryCache(item, old, std::nullopt);
    m_backend.clearResolvedEntryCache(item, preference, std::nullopt);
    co_await reloadCurrentAfterQualityChange();
}

// Loads the current entry again at the place it had reached. Callers must have checked that there
// is an active index, as it is dereferenced unchecked. An entry paused at 80 s is loaded from 80 s
// without autoplay, then paused and saved; one that was playing needs nothing after its load.
QCoro::Task<void> PlayerController::reloadCurrentAfterQualityChange() {
    const bool wasPlaying = state().isPlaying;
    const microseconds position = state().position;
    const auto alive = liveness();
    co_await loadQueueIndex(*state().currentQueueIndex, wasPlaying, position, LoadOptions{});
    if (!alive || wasPlaying || !state().isReady) {
        co_return;
    }
    co_await m_backend.pause();
    if (!alive) {
        co_return;
    }
    PlayerState next = state();
    next.isPlaying = false;
    next.isBuffering = false;
    setState(next);
    publishMediaSession();
    co_await saveQueueOrTell();
}

// Called once, from the constructor. The connections are kept so that dispose() and the destructor
// can cut them. Each state handler copies the state, changes its own fields and sets it whole, so
// that fields set by others survive.
void PlayerController::bindPlayerStreams() {
    PlayerPlaybackBackend* backend = &m_backend;
    m_subscriptions.append(QObject::connect(backend, &PlayerPlaybackBackend::positionStream, this,
                                            [this](microseconds position) {
                                                // A stopped source's last steps can come after
                                                // a clear; an empty player shows none of them.
                                                if (!state().currentItem) {
                                                    return;
                                                }
                                                PlayerState next = state();
                                                next.position = position;
                                                setState(next);
                                                publishPositionStep();
                                            }));
    m_subscriptions.append(QObject::connect(backend, &PlayerPlaybackBackend::bufferedPositionStream,
                                            this, [this](microseconds position) {
                                                if (!state().currentItem) {
                                                    return;
                                                }
                                                // The media session is not told of this step; it
                                                // gets the buffered position with the next full
                                                // publish.
                                                PlayerState next = state();
                                                next.bufferedPosition = position;
                                                setState(next);
                                            }));
    m_subscriptions.append(QObject::connect(backend, &PlayerPlaybackBackend::durationStream, this,
                                            [this](std::optional<microseconds> duration) {
                                                // An engine that does not know the length yet must
                                                // not wipe the one already in the state.
                                                if (!duration || !state().currentItem) {
                                                    return;
                                                }
                                                PlayerState next = state();
                                                next.duration = duration;
                                                setState(next);
                                                publishMediaSession();
                                            }));
    m_subscriptions.append(QObject::connect(backend, &PlayerPlaybackBackend::volumeStream, this,
                                            [this](double volume) {
                                                // A volume reported by the engine reaches the state
                                                // and the session but is not written to the
                                                // settings; only setVolume does that.
                                                const double v = sanitizeVolume(volume);
                                                if (v > 0) {
                                                    m_lastNonZeroVolume = v;
                                                }
                                                PlayerState next = state();
                                                next.volume = v;
                                                setState(next);
                                                publishVolume();
                                            }));
    m_subscriptions.append(QObject::connect(backend, &PlayerPlaybackBackend::errorStream, this,
                                            [this](const audio::AudioPlaybackError& error) {
                                                PlayerState next = state();
                                                next.isLoading = false;
                                                next.isPlaying = false;
                                                next.isBuffering = false;
                                                next.statusHint = PlayerStatusHint::error;
                                                next.errorMessage =
                                                    QStringLiteral("播放器错误: ") +
                                                    error.message.value_or(QString());
                                                setState(next);
                                                publishMediaSession();
                                            }));
    m_subscriptions.append(
        QObject::connect(backend, &PlayerPlaybackBackend::soundStream, this, [this] {
            // The exchange empties the slot, so an entry is cached once, and sound heard again
            // after a pause finds nothing to do.
            if (std::optional<ResolvedQueueEntry> heard = std::exchange(m_cacheOnSound, {})) {
                async::spawn(m_backend.cacheEntryInBackground(*heard),
                             QStringLiteral("audio cache"));
            }
        }));
    m_subscriptions.append(
        QObject::connect(backend, &PlayerPlaybackBackend::playerStateStream, this,
                         [this](const audio::AudioPlayerState& engine) { onPlayerState(engine); }));
}

void PlayerController::onPlayerState(const audio::AudioPlayerState& engine) {
    using audio::AudioProcessingState;
    const PlayerState& now = state();
    const AudioProcessingState processing = engine.processingState;
    const bool buffering = processing == AudioProcessingState::loading ||
                           processing == AudioProcessingState::buffering;
    bool ready =
        processing != AudioProcessingState::idle && processing != AudioProcessingState::loading;
    // During a load the engine's events may still concern the previous source, so they must not
    // mark the entry as ready.
    if (now.isLoading) {
        ready = now.isReady;
    }
    std::optional<PlayerStatusHint> hint;
    // An error outranks the hint of a running load, and that outranks plain buffering; with none
    // of them the hint is cleared.
    if (now.hasError()) {
        hint = PlayerStatusHint::error;
    } else if (now.isLoading) {
        hint = now.statusHint;
    } else if (buffering) {
        hint = PlayerStatusHint::buffering;
    }
    const bool completed = processing == AudioProcessingState::completed;
    PlayerState next = now;
    next.isReady = ready;
    next.isPlaying = engine.playing;
    next.isBuffering = buffering;
    // The last position step can fall short of the end, say 239.8 s of 240 s, so a finished track
    // is set to its full length.
    if (completed && now.duration) {
        next.position = *now.duration;
    }
    next.statusHint = hint;
    setState(next);
    // The engine's state is passed on explicitly because the flags alone would show a completed
    // track as ready.
    publishMediaSession(mapAudioProcessingState(audio::processingStateName(processing)));
    // This has to follow setState, since handlePlaybackCompleted checks the playing flag in the
    // state. A track that completes while paused does not move on.
    if (completed && engine.playing) {
        async::spawn(handlePlaybackCompleted(), QStringLiteral("track end"));
    }
}

QCoro::Task<void> PlayerController::handlePlaybackCompleted() {
    // While a load runs the end belongs to the previous source; moving on would pass over
    // the entry being loaded.
    if (m_isSkippingToNext || !state().isPlaying || state().isLoading) {
        co_return;
    }
    if (state().queueMode == PlayerQueueMode::singleRepeat) {
        const auto alive = liveness();
        // Repeating one entry goes back to its start and plays the loaded source again, without a
        // new load as long as the entry is still ready.
        co_await seek(microseconds{0});
        if (!alive) {
            co_return;
        }
        co_await play();
        co_return;
    }
    co_await skipToNext();
}

} // namespace varnette::app
