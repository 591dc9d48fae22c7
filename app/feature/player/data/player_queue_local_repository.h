#pragma once

#include "app/core/storage/typed_box.h"
#include "app/feature/player/data/persisted_playback_queue.h"
#include "platform/state/provider.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The saved play queue: at most one snapshot, under "snapshot" of the box
// "player_queue_snapshot". The box belongs to the local store, which opens and closes it; the
// repository only holds its handle (or, over the local store, looks it up at each use). Store
// errors reach the caller unchanged.
class PlayerQueueLocalRepository {
public:
    static inline const QString snapshotKey = QStringLiteral("snapshot");

    explicit PlayerQueueLocalRepository(TypedBox<PersistedPlaybackQueue> box);
    // Over the local store's box, which opens after the window shows: a save or clear asked
    // before it has opened waits for it, in the order asked; a load needs it open.
    static PlayerQueueLocalRepository overLocalStore();

    // The stored snapshot when its queue has entries. The first load takes it from the box's
    // memory, later ones decode it from the file.
    std::optional<PersistedPlaybackQueue> load() const;
    // Replaces the stored snapshot; one without entries clears it instead.
    QCoro::Task<void> save(PersistedPlaybackQueue snapshot) const;
    // Deletes the stored snapshot, if any.
    QCoro::Task<void> clear() const;

private:
    PlayerQueueLocalRepository() = default;
    TypedBox<PersistedPlaybackQueue> box() const;
    void keepSnapshotInFileOnly() const;
    // The writes themselves, on the open box.
    QCoro::Task<void> put(PersistedPlaybackQueue snapshot) const;
    QCoro::Task<void> remove() const;

    // Absent over the local store, whose box is looked up at each use.
    std::optional<TypedBox<PersistedPlaybackQueue>> m_box;
};

// The repository over the local store's box "player_queue_snapshot". It holds no state of its
// own, so a provided value is as good as a shared object.
PlayerQueueLocalRepository playerQueueLocalRepository(state::ProviderRef& ref);

// Disposing it leaves the box open: the local store owns it.
inline const state::Provider<PlayerQueueLocalRepository> playerQueueLocalRepositoryProvider{
    "playerQueueLocalRepositoryProvider", playerQueueLocalRepository, state::Lifetime::AutoDispose};

} // namespace varnette::app
