#pragma once

#include "app/feature/player/data/persisted_playable_item.h"
#include "app/feature/player/domain/player_queue_mode.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace varnette::app {

class BoxAdapterRegistry;

// What the player bar shows of the saved queue, had before the whole queue is read: the
// current entry and what the bar draws beside it.
struct SavedQueueCurrentEntry {
    PersistedPlayableItem item;
    int index = 0; // its place in the saved queue
    PlayerQueueMode queueMode = PlayerQueueMode::sequence;
    std::optional<QString> queueSourceLabel;
    qint64 resumePositionMs = 0;

    friend bool operator==(const SavedQueueCurrentEntry&, const SavedQueueCurrentEntry&) = default;
};

// The current entry of a stored snapshot, from the snapshot's value bytes (type byte and
// payload): the other entries are stepped over by their lengths, undecoded, and the index is
// brought into the queue as the restore brings it. None when the snapshot has no entry or no
// index, or its bytes are not those of a snapshot this program writes.
std::optional<SavedQueueCurrentEntry>
readSavedQueueCurrentEntry(QByteArrayView snapshot, const BoxAdapterRegistry& registry);

} // namespace varnette::app
