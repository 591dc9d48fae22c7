// What the player controller tells the system's media session, and when.
#include "app/feature/player/logic/player_controller.h"

#include "app/feature/player/engine/app_audio_handler.h"
#include "app/feature/player/engine/player_media_item.h"

namespace varnette::app {

namespace {

// A step further from the told position than playing explains is a jump the session must hear
// of; the steps of plain playing stay well inside it.
constexpr std::chrono::milliseconds kPositionJump{500};

bool advances(const PlayerState& state) {
    return state.isPlaying && state.isReady && !state.isLoading && !state.isBuffering;
}

// The current item's place: its queue index while the entry there is that item.
std::optional<int> currentPlaceInQueue(const PlayerState& state) {
    if (!state.currentItem || !state.hasActiveQueueIndex()) {
        return std::nullopt;
    }
    const int index = *state.currentQueueIndex;
    if (state.queue[index].stableId() != state.currentItem->stableId()) {
        return std::nullopt;
    }
    return index;
}

} // namespace

void PlayerController::publishMediaSession(std::optional<MediaProcessingState> processingState) {
    AppAudioHandler* handler = m_deps.audioHandler;
    if (!handler) {
        return;
    }
    const PlayerState& now = state();
    const std::optional<PlayerState> before = std::exchange(m_published, now);
    // The session holds the queue as the state does: a new list is told by identity, without
    // comparing or converting its entries.
    if (!before || !before->queue.isSharedWith(now.queue)) {
        handler->updateQueue(now.queue);
    }
    const bool itemChanged = !before || before->queueSourceLabel != now.queueSourceLabel ||
                             before->currentItem != now.currentItem ||
                             before->audioStream != now.audioStream ||
                             before->duration != now.duration;
    if (itemChanged) {
        if (!now.currentItem) {
            handler->updateCurrentMediaItem(std::nullopt);
        } else if (!now.audioStream) {
            handler->updateCurrentMediaItem(
                buildPlayerQueueMediaItem(*now.currentItem, now.queueSourceLabel, now.duration));
        } else {
            handler->updateCurrentMediaItem(buildPlayerMediaItem(
                *now.currentItem, *now.audioStream, now.duration, now.queueSourceLabel));
        }
    }
    PlayerPlaybackSnapshot snapshot;
    snapshot.bufferedPosition = now.bufferedPosition;
    snapshot.duration = now.duration;
    // Single repeat has a next entry (the same one) only while there is a current entry.
    snapshot.hasNext = now.hasPrevious() || (now.queueMode == PlayerQueueMode::singleRepeat &&
                                             now.hasActiveQueueIndex());
    snapshot.hasPrevious = now.hasPrevious();
    snapshot.playing = now.isPlaying;
    snapshot.position = now.position;
    snapshot.queueIndex = currentPlaceInQueue(now);
    if (processingState) {
        snapshot.processingState = *processingState;
    } else if (now.isLoading) {
        snapshot.processingState = MediaProcessingState::loading;
    } else if (now.isBuffering) {
        snapshot.processingState = MediaProcessingState::buffering;
    } else if (now.isReady) {
        snapshot.processingState = MediaProcessingState::ready;
    } else {
        snapshot.processingState = MediaProcessingState::idle;
    }
    handler->updatePlaybackSnapshot(snapshot);
    m_publishedAdvancing = advances(now);
    m_publishedAt.start();
}

void PlayerController::publishPositionStep() {
    if (!m_deps.audioHandler || !m_published) {
        return;
    }
    auto expected = m_published->position;
    if (m_publishedAdvancing) {
        expected += std::chrono::milliseconds{m_publishedAt.elapsed()};
    }
    if (std::chrono::abs(state().position - expected) > kPositionJump) {
        publishMediaSession();
    }
}

} // namespace varnette::app
