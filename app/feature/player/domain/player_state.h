#pragma once

#include "app/feature/player/domain/audio_stream_info.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_queue.h"
#include "app/feature/player/domain/player_queue_mode.h"
#include "app/feature/player/domain/player_status_hint.h"

#include <QList>
#include <QString>
#include <chrono>
#include <optional>

namespace varnette::app {

// The player's whole condition as the screens and the providers see it. Only the player
// controller makes new states, replacing the record whole. Copy a state and change fields to
// derive the next one; the with* helpers do the same for the optional fields in one
// expression, where std::nullopt clears the field and not calling one keeps it.
struct PlayerState {
    std::optional<PlayableItem> currentItem;
    SharedAudioStream audioStream; // null: none; compared by identity
    QList<PlayableItem> availableParts;
    // The list as set, shared with its setter; a load completes its entry beside it.
    PlayerQueue queue;
    std::optional<int> currentQueueIndex;
    std::optional<QString> queueSourceLabel;
    PlayerQueueMode queueMode = PlayerQueueMode::sequence;
    bool isLoading = false;
    bool isReady = false;
    bool isPlaying = false;
    bool isBuffering = false;
    double volume = 1.0; // 0 to 1
    std::chrono::microseconds position{0};
    std::chrono::microseconds bufferedPosition{0};
    std::optional<std::chrono::microseconds> duration;
    std::optional<PlayerStatusHint> statusHint;
    std::optional<QString> errorMessage;

    bool hasQueue() const { return !queue.isEmpty(); }
    bool hasActiveQueueIndex() const {
        return currentQueueIndex && *currentQueueIndex >= 0 && *currentQueueIndex < queue.size();
    }
    bool hasPrevious() const { return hasActiveQueueIndex() && queue.size() > 1; }
    // A blank message is still an error: it is not trimmed.
    bool hasError() const { return errorMessage && !errorMessage->isEmpty(); }
    // Ready, or its load has failed: either way the user may move on to another entry.
    bool hasSettledEntry() const {
        return isReady || (!isLoading && statusHint == PlayerStatusHint::error);
    }

    PlayerState withCurrentItem(std::optional<PlayableItem> value) const;
    PlayerState withAudioStream(SharedAudioStream value) const;
    PlayerState withCurrentQueueIndex(std::optional<int> value) const;
    PlayerState withQueueSourceLabel(std::optional<QString> value) const;
    PlayerState withDuration(std::optional<std::chrono::microseconds> value) const;
    PlayerState withStatusHint(std::optional<PlayerStatusHint> value) const;
    PlayerState withErrorMessage(std::optional<QString> value) const;

    // Every field in declared order, as "PlayerState(currentItem: ..., ...)".
    QString toString() const;

    friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

size_t qHash(const PlayerState& state, size_t seed = 0);

} // namespace varnette::app
