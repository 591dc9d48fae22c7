#include "app/feature/player/data/player_queue_local_repository.h"

#include "app/core/storage/local_store.h"

namespace varnette::app {

PlayerQueueLocalRepository::PlayerQueueLocalRepository(TypedBox<PersistedPlaybackQueue> box)
    : m_box(std::move(box)) {}

// The player holds the queue it restored or saved: the box keeps the snapshot in its file only
// from the first load or write on, so that it is not in memory twice.
void PlayerQueueLocalRepository::keepSnapshotInFileOnly() const {
    m_box.untyped().keepValuesInFileOnly();
}

std::optional<PersistedPlaybackQueue> PlayerQueueLocalRepository::load() const {
    std::optional<PersistedPlaybackQueue> snapshot = m_box.get(snapshotKey);
    keepSnapshotInFileOnly();
    if (!snapshot || !snapshot->hasQueue()) {
        return std::nullopt;
    }
    return snapshot;
}

// Not coroutines: the box's own tasks are handed on, and the box does its file work before it
// hands them back, so the order of the calls is the order of the writes.
QCoro::Task<void> PlayerQueueLocalRepository::save(PersistedPlaybackQueue snapshot) {
    if (!snapshot.hasQueue()) {
        return clear();
    }
    keepSnapshotInFileOnly();
    return m_box.put(snapshotKey, std::move(snapshot));
}

QCoro::Task<void> PlayerQueueLocalRepository::clear() {
    keepSnapshotInFileOnly();
    return m_box.remove(snapshotKey);
}

PlayerQueueLocalRepository playerQueueLocalRepository(state::ProviderRef&) {
    return PlayerQueueLocalRepository(
        localStore().typedBox<PersistedPlaybackQueue>(QString(box_names::playerQueueSnapshot)));
}

} // namespace varnette::app
