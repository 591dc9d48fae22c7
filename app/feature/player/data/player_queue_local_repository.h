#pragma once

#include "app/core/storage/typed_box.h"
#include "app/feature/player/data/persisted_playback_queue.h"
#include "app/feature/player/data/saved_queue_current_entry.h"
#include "platform/state/provider.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

struct PlayerQueueToSave;

// The saved play queue: at most one snapshot, under "snapshot" of the box
// "player_queue_snapshot". The box belongs to the local store, which opens and closes it; the
// repository only holds its handle (or, over the local store, looks it up at each use). Store
// errors reach the caller unchanged.
//
// Saves and clears take turns in the order asked, shared by the repository's copies (and by
// every repository over the local store). A
// snapshot is made and encoded on a worker, so a save of a long queue holds the caller's
// thread only for the append; saves asked while one encodes are written as one, the last
// asked, once that write is done, and each ends with the write that holds it.
class PlayerQueueLocalRepository {
public:
    static inline const QString snapshotKey = QStringLiteral("snapshot");

    explicit PlayerQueueLocalRepository(TypedBox<PersistedPlaybackQueue> box);
    // Over the local store's box, which opens after the window shows: a save or clear asked
    // before it has opened waits for it, in the order asked; a load needs it open.
    static PlayerQueueLocalRepository overLocalStore();

    // The saved queue's current entry, read on a worker from the local store's box file before
    // the box opens, so the player bar can show it while the store opens; none when the file
    // holds no snapshot with entries. Needs the store open ("prefs" will do).
    static QCoro::Task<std::optional<SavedQueueCurrentEntry>> readCurrentEntry();

    // The stored snapshot when its queue has entries. The first load takes it from the box's
    // memory, later ones decode it from the file.
    std::optional<PersistedPlaybackQueue> load() const;
    // Replaces the stored snapshot; one without entries clears it instead.
    QCoro::Task<void> save(PersistedPlaybackQueue snapshot) const;
    // The same for the queue as the player holds it, converted on the worker.
    QCoro::Task<void> save(PlayerQueueToSave queue) const;
    // Deletes the stored snapshot, if any.
    QCoro::Task<void> clear() const;

private:
    struct Writes;
    // What a turn stores: the snapshot, made on the worker; an empty source clears.
    using SnapshotSource = std::function<PersistedPlaybackQueue()>;

    PlayerQueueLocalRepository();
    TypedBox<PersistedPlaybackQueue> box() const;
    void keepSnapshotInFileOnly() const;
    QCoro::Task<void> ask(SnapshotSource source) const;
    // One turn's write: the frame encoded on the worker, then appended to the box.
    QCoro::Task<void> write(SnapshotSource source) const;

    // Absent over the local store, whose box is looked up at each use.
    std::optional<TypedBox<PersistedPlaybackQueue>> m_box;
    std::shared_ptr<Writes> m_writes;
};

// The repository over the local store's box "player_queue_snapshot". Its copies share their
// turns, so a provided value is as good as a shared object.
PlayerQueueLocalRepository playerQueueLocalRepository(state::ProviderRef& ref);

// Disposing it leaves the box open: the local store owns it.
inline const state::Provider<PlayerQueueLocalRepository> playerQueueLocalRepositoryProvider{
    "playerQueueLocalRepositoryProvider", playerQueueLocalRepository, state::Lifetime::AutoDispose};

} // namespace varnette::app
