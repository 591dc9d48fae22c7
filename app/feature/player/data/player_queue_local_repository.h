#pragma once

#include "app/core/storage/typed_box.h"
#include "app/feature/player/data/persisted_playback_queue.h"
#include "platform/state/provider.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The saved play queue: one snapshot under "snapshot" of the box "player_queue_snapshot", and
// on a long queue the edits since, each one record under the next integer key (a
// PersistedQueueChange: the splices and the entries they insert), so that an edit writes what
// it changed, not the whole queue. A save writes the whole snapshot again when the queue is
// short, when the edit is large against it, or when the edits since the last whole one are
// many; in that one write the edits' records are emptied (a kill before their removal leaves
// them empty, so they are passed over), and removed right after. A box that holds the
// snapshot alone reads as it always has. The box belongs to the local store, which opens and
// closes it; the repository holds its handle and what it last wrote or read, shared by its
// copies. Store errors reach the caller unchanged.
class PlayerQueueLocalRepository {
public:
    static inline const QString snapshotKey = QStringLiteral("snapshot");

    explicit PlayerQueueLocalRepository(TypedBox<PersistedPlaybackQueue> box);
    // Over the local store's box, which opens after the window shows: a save or clear asked
    // before it has opened waits for it, in the order asked; a load needs it open.
    static PlayerQueueLocalRepository overLocalStore();

    // The stored snapshot with the edits since applied, when its queue has entries. The first
    // load takes it from the box's memory, later ones decode it from the file.
    std::optional<PersistedPlaybackQueue> load() const;
    // Replaces the stored snapshot: writes the edit from the one this repository last wrote or
    // read, else the whole snapshot. One without entries clears it instead.
    QCoro::Task<void> save(PersistedPlaybackQueue snapshot) const;
    // Deletes the stored snapshot and its edits, if any.
    QCoro::Task<void> clear() const;

private:
    struct Saved;

    PlayerQueueLocalRepository();
    TypedBox<PersistedPlaybackQueue> box() const;
    void keepSnapshotInFileOnly() const;
    QCoro::Task<void> saveWhole(TypedBox<PersistedPlaybackQueue> box,
                                PersistedPlaybackQueue snapshot, QList<size_t> fingerprints) const;

    // Absent over the local store, whose box is looked up at each use.
    std::optional<TypedBox<PersistedPlaybackQueue>> m_box;
    std::shared_ptr<Saved> m_saved;
};

// The repository over the local store's box "player_queue_snapshot". Its copies share what it
// last wrote, so a provided value is as good as a shared object.
PlayerQueueLocalRepository playerQueueLocalRepository(state::ProviderRef& ref);

// Disposing it leaves the box open: the local store owns it.
inline const state::Provider<PlayerQueueLocalRepository> playerQueueLocalRepositoryProvider{
    "playerQueueLocalRepositoryProvider", playerQueueLocalRepository, state::Lifetime::AutoDispose};

} // namespace varnette::app
