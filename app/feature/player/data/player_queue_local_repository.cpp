#include "app/feature/player/data/player_queue_local_repository.h"

#include "app/core/storage/box_errors.h"
#include "app/core/storage/local_store.h"
#include "app/feature/player/data/persisted_queue_change.h"

#include <algorithm>
#include <utility>

namespace varnette::app {

namespace {

// An edit is written alone while it inserts at most a quarter of the queue, and until the
// edits since the whole snapshot are this many or have inserted half the queue; the whole
// snapshot then costs no more than they did.
constexpr qsizetype kMostEdits = 128;

QList<BoxKey> editKeys(const Box& box) {
    QList<BoxKey> keys = box.keys();
    keys.removeIf([](const BoxKey& key) { return !key.isInteger(); });
    return keys;
}

} // namespace

// What the box holds as this repository last wrote or read it: the entries' fingerprints and
// the edits on top of the snapshot. Valid only while the box has not changed since.
struct PlayerQueueLocalRepository::Saved {
    std::weak_ptr<Box> box;
    quint64 boxChanges = 0;
    QList<size_t> fingerprints;
    qsizetype edits = 0;
    qsizetype insertedByEdits = 0;
    quint32 nextEditKey = 0;

    bool holds(const std::shared_ptr<Box>& now) const {
        return box.lock() == now && now->changeCount() == boxChanges;
    }
    void follow(const std::shared_ptr<Box>& now) {
        box = now;
        boxChanges = now->changeCount();
    }
};

PlayerQueueLocalRepository::PlayerQueueLocalRepository()
    : m_saved(std::make_shared<Saved>()) {}

PlayerQueueLocalRepository::PlayerQueueLocalRepository(TypedBox<PersistedPlaybackQueue> box)
    : m_box(std::move(box))
    , m_saved(std::make_shared<Saved>()) {}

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
    const TypedBox<PersistedPlaybackQueue> snapshotBox = box();
    std::optional<PersistedPlaybackQueue> snapshot = snapshotBox.get(snapshotKey);
    Saved saved;
    if (snapshot) {
        QList<PersistedQueueChange> edits;
        for (const BoxKey& key : editKeys(snapshotBox.untyped())) {
            saved.nextEditKey = key.integer() + 1;
            // An emptied edit (a whole write cut short before it removed it) or one of another
            // shape is passed over.
            if (std::optional<PersistedQueueChange> edit =
                    persistedQueueChangeFrom(snapshotBox.untyped().get(key, BoxValue()))) {
                saved.insertedByEdits += edit->insertedCount();
                edits.append(std::move(*edit));
            }
        }
        saved.edits = edits.size();
        applyPersistedQueueChanges(*snapshot, edits);
        saved.fingerprints = persistedItemFingerprints(snapshot->queue);
    }
    keepSnapshotInFileOnly();
    saved.follow(snapshotBox.shared());
    *m_saved = std::move(saved);
    if (!snapshot || !snapshot->hasQueue()) {
        return std::nullopt;
    }
    return snapshot;
}

// The box does its file work before it hands its task back, and the wait for the store ends at
// once when it is open and otherwise in the order asked, so the order of the calls is the order
// of the writes.
QCoro::Task<void> PlayerQueueLocalRepository::save(PersistedPlaybackQueue snapshot) const {
    // A copy, in the task: the repository may be a temporary that the wait outlives.
    const PlayerQueueLocalRepository self = *this;
    if (!snapshot.hasQueue()) {
        co_await self.clear();
        co_return;
    }
    if (!self.m_box) {
        co_await waitForLocalStore();
    }
    const std::shared_ptr<Saved> saved = self.m_saved;
    const TypedBox<PersistedPlaybackQueue> snapshotBox = self.box();
    self.keepSnapshotInFileOnly();
    QList<size_t> fingerprints = persistedItemFingerprints(snapshot.queue);
    if (!saved->holds(snapshotBox.shared()) || saved->fingerprints.isEmpty()) {
        co_await self.saveWhole(snapshotBox, std::move(snapshot), std::move(fingerprints));
        co_return;
    }
    const PersistedQueueChange edit =
        persistedQueueChange(saved->fingerprints, fingerprints, snapshot);
    const qsizetype entries = snapshot.queue.size();
    const qsizetype inserted = saved->insertedByEdits + edit.insertedCount();
    if (saved->edits >= kMostEdits || (edit.insertedCount() + 1) * 4 > entries ||
        inserted * 2 > entries) {
        co_await self.saveWhole(snapshotBox, std::move(snapshot), std::move(fingerprints));
        co_return;
    }
    const quint32 key = saved->nextEditKey;
    co_await snapshotBox.untyped().put(key, persistedQueueChangeValue(edit));
    saved->fingerprints = std::move(fingerprints);
    ++saved->edits;
    saved->insertedByEdits = inserted;
    saved->nextEditKey = key + 1;
    saved->follow(snapshotBox.shared());
}

QCoro::Task<void> PlayerQueueLocalRepository::saveWhole(TypedBox<PersistedPlaybackQueue> box,
                                                        PersistedPlaybackQueue snapshot,
                                                        QList<size_t> fingerprints) const {
    const std::shared_ptr<Saved> saved = m_saved;
    const QList<BoxKey> edits = editKeys(box.untyped());
    QList<std::pair<BoxKey, BoxValue>> entries{
        {BoxKey(snapshotKey), BoxValue::recordOf(std::move(snapshot))}};
    for (const BoxKey& key : edits) {
        entries.append({key, BoxValue()});
    }
    co_await box.untyped().putAll(std::move(entries));
    Saved written;
    written.fingerprints = std::move(fingerprints);
    if (!edits.isEmpty()) {
        try {
            co_await box.untyped().removeAll(edits);
        } catch (const BoxError&) {
            // The snapshot is written; the emptied edits are passed over when read, and the next
            // whole write empties and removes them again. New edits go after them.
            written.nextEditKey = edits.last().integer() + 1;
        }
    }
    written.follow(box.shared());
    *saved = std::move(written);
}

QCoro::Task<void> PlayerQueueLocalRepository::clear() const {
    const PlayerQueueLocalRepository self = *this;
    if (!self.m_box) {
        co_await waitForLocalStore();
    }
    const TypedBox<PersistedPlaybackQueue> snapshotBox = self.box();
    self.keepSnapshotInFileOnly();
    *self.m_saved = Saved();
    co_await snapshotBox.untyped().removeAll(snapshotBox.keys());
}

PlayerQueueLocalRepository playerQueueLocalRepository(state::ProviderRef&) {
    return PlayerQueueLocalRepository::overLocalStore();
}

} // namespace varnette::app
