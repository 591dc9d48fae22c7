#include "app/feature/player/data/player_queue_local_repository.h"

#include "app/core/storage/local_store.h"

namespace varnette::app {

PlayerQueueLocalRepository::PlayerQueueLocalRepository(TypedBox<PersistedPlaybackQueue> box)
    : m_box(std::move(box)) {}

std::optional<PersistedPlaybackQueue> PlayerQueueLocalRepository::load() const {
    std::optional<PersistedPlaybackQueue> snapshot = m_box.get(snapshotKey);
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
    return m_box.put(snapshotKey, std::move(snapshot));
}

QCoro::Task<void> PlayerQueueLocalRepository::clear() {
    return m_box.remove(snapshotKey);
}

PlayerQueueLocalRepository playerQueueLocalRepository(state::ProviderRef&) {
    return PlayerQueueLocalRepository(
        localStore().typedBox<PersistedPlaybackQueue>(QString(box_names::playerQueueSnapshot)));
}

} // namespace varnette::app
