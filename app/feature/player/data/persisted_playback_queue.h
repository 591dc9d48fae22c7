#pragma once

#include "app/feature/player/data/persisted_playable_item.h"
#include "app/feature/player/domain/player_queue_mode.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnette::app {

// The saved play queue: stored as the one value of the box "player_queue_snapshot".
struct PersistedPlaybackQueue {
    QList<PersistedPlayableItem> queue;
    std::optional<int> currentQueueIndex;
    PlayerQueueMode queueMode = PlayerQueueMode::sequence;
    std::optional<QString> queueSourceLabel;
    qint64 resumePositionMs = 0;
    std::optional<qint64> savedAtEpochMs; // written, never read back

    bool hasQueue() const { return !queue.isEmpty(); }
    // Absent without an index or a queue; otherwise the index clamped into the queue.
    std::optional<int> sanitizedCurrentQueueIndex() const;

    // "PersistedPlaybackQueue(queue: [...], currentQueueIndex: …, …)"
    QString toString() const;

    friend bool operator==(const PersistedPlaybackQueue&, const PersistedPlaybackQueue&) = default;
};

} // namespace varnette::app
