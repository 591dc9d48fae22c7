#pragma once

#include "app/feature/player/data/persisted_playable_item.h"
#include "app/feature/player/data/persisted_playback_queue.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_queue.h"
#include "app/feature/player/domain/player_queue_mode.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnette::app {

struct PlayableItem;

// A queue entry to its stored form and back; the two copy all 19 fields unchanged, so each
// is the exact inverse of the other.
PersistedPlayableItem fromPlayableItem(const PlayableItem& item);
PlayableItem toPlayableItem(const PersistedPlayableItem& item);

// A queue to save as the player holds it. Taking it from the player's state copies no entry
// (the list is shared), so its stored form can be made on a worker.
struct PlayerQueueToSave {
    PlayerQueue queue;
    std::optional<int> currentQueueIndex;
    PlayerQueueMode queueMode = PlayerQueueMode::sequence;
    std::optional<QString> queueSourceLabel;
    qint64 resumePositionMs = 0;
    std::optional<qint64> savedAtEpochMs;
};

// Its stored form, each entry converted by fromPlayableItem.
PersistedPlaybackQueue toPersistedQueue(const PlayerQueueToSave& queue);

} // namespace varnette::app
