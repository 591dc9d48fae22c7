#include "app/feature/player/data/player_queue_local_repository.h"

#include "app/core/storage/local_store.h"

namespace varnette::app {

PlayerQueueLocalRepository::PlayerQueueLocalRepository(TypedBox<PersistedPlaybackQueue> box)
    : m_box(std::move(box)) {}

PlayerQueueLocalRepository PlayerQueueLocalRepository::overLocalStore() {
    return PlayerQueueLocalRepository();
}

TypedBox<PersistedPlaybackQueue> PlayerQueueLocalRepository::box() const {
    if (m_box) {
        return *m_box;
    }
    return localStore().typedBox<PersistedPlaybackQueue>(QString(box_names::playerQueueSnapshot));
}

// The player holds the queue it restored or saved: the box keeps the snapshot in its file only
// from the first load or write on, so that it is not in memory twice.
void PlayerQueueLocalRepository::keepSnapshotInFileOnly() const {
    box().untyped().keepValuesInFileOnly();
}

std::optional<PersistedPlaybackQueue> PlayerQueueLocalRepository::load() const {
    std::optional<PersistedPlaybackQueue> snapshot = box().get(snapshotKey);
    keepSnapshotInFileOnly();
    if (!snapshot || !snapshot->hasQueue()) {
        return std::nullopt;
    }
    return snapshot;
}

// Once the store is open the box's own tasks are handed on, and the box does its file work
// before it hands them back, so the order of the calls is the order of the writes. Before, each
// call waits for the store in the order asked.
QCoro::Task<void> PlayerQueueLocalRepository::save(PersistedPlaybackQueue snapshot) const {
    if (!snapshot.hasQueue()) {
        return clear();
    }
    if (!m_box && isLocalStoreOpening()) {
        // A copy, in the task: the repository may be a temporary that the wait outlives.
        return [](PlayerQueueLocalRepository self,
                  PersistedPlaybackQueue snapshot) -> QCoro::Task<void> {
            co_await waitForLocalStore();
            co_await self.put(std::move(snapshot));
        }(*this, std::move(snapshot));
    }
    return put(std::move(snapshot));
}

QCoro::Task<void> PlayerQueueLocalRepository::put(PersistedPlaybackQueue snapshot) const {
    keepSnapshotInFileOnly();
    return box().put(snapshotKey, std::move(snapshot));
}

QCoro::Task<void> PlayerQueueLocalRepository::clear() const {
    if (!m_box && isLocalStoreOpening()) {
        return [](PlayerQueueLocalRepository self) -> QCoro::Task<void> {
            co_await waitForLocalStore();
            co_await self.remove();
        }(*this);
    }
    return remove();
}

QCoro::Task<void> PlayerQueueLocalRepository::remove() const {
    keepSnapshotInFileOnly();
    return box().remove(snapshotKey);
}

PlayerQueueLocalRepository playerQueueLocalRepository(state::ProviderRef&) {
    return PlayerQueueLocalRepository::overLocalStore();
}

} // namespace varnette::app
