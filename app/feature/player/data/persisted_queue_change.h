#pragma once

#include "app/core/storage/box_value.h"
#include "app/feature/player/data/persisted_playback_queue.h"

#include <QList>
#include <optional>

namespace varnette::app {

// One edit of the saved queue: `removed` entries at `at` go, then `inserted` of the change's
// items come in at the same place.
struct PersistedQueueSplice {
    qsizetype at = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;

    friend bool operator==(const PersistedQueueSplice&, const PersistedQueueSplice&) = default;
};

// What turns one saved queue into the next: the splices in order, the items they insert, in
// order, and the new queue's other fields (its index, mode, label, position, time).
struct PersistedQueueChange {
    QList<PersistedQueueSplice> splices;
    PersistedPlaybackQueue next; // its queue holds the inserted items only

    qsizetype insertedCount() const { return next.queue.size(); }
};

// A fingerprint of an entry's every field, to tell which entries an edit left as they were.
// Held in memory only, never stored.
size_t persistedItemFingerprint(const PersistedPlayableItem& item);
QList<size_t> persistedItemFingerprints(const QList<PersistedPlayableItem>& items);

// The change from the entries fingerprinted `before` to `next`: the common head and tail stay,
// one entry moved is a removal and an insertion, anything else one splice of the middle.
PersistedQueueChange persistedQueueChange(const QList<size_t>& before, const QList<size_t>& after,
                                          const PersistedPlaybackQueue& next);

// Applies the changes to `queue` in turn; splices beyond the queue are cut to it.
void applyPersistedQueueChanges(PersistedPlaybackQueue& queue,
                                const QList<PersistedQueueChange>& changes);

// The change as a box value, a list of the splices (as three integers each) and a
// PersistedPlaybackQueue record; back again, or nothing for a value of another shape.
BoxValue persistedQueueChangeValue(const PersistedQueueChange& change);
std::optional<PersistedQueueChange> persistedQueueChangeFrom(const BoxValue& value);

} // namespace varnette::app
