#include "app/feature/player/data/player_queue_local_repository.h"

#include "app/core/storage/box_frame.h"
#include "app/core/storage/box_peek.h"
#include "app/core/storage/local_store.h"
#include "app/feature/player/data/persisted_queue_conversions.h"
#include "platform/async/async_mutex.h"
#include "platform/async/worker_result.h"

#include <QByteArray>
#include <QThreadPool>
#include <exception>
#include <qcoro/qcorofuture.h>
#include <utility>

namespace varnette::app {

// The turns of the saves and clears. A turn writes what the last one asked stores, so the
// turns of those asked before it began find themselves written already.
struct PlayerQueueLocalRepository::Writes {
    async::AsyncMutex turns;
    quint64 asked = 0;
    // The last one asked that a finished write holds, and that write's failure.
    quint64 written = 0;
    std::exception_ptr failure;
    std::optional<SnapshotSource> latest;
};

// Every repository over the local store writes the one box: they share its turns.
PlayerQueueLocalRepository::PlayerQueueLocalRepository()
    : m_writes([] {
        static const std::shared_ptr<Writes> overLocalStore = std::make_shared<Writes>();
        return overLocalStore;
    }()) {}

PlayerQueueLocalRepository::PlayerQueueLocalRepository(TypedBox<PersistedPlaybackQueue> box)
    : m_box(std::move(box))
    , m_writes(std::make_shared<Writes>()) {}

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

QCoro::Task<std::optional<SavedQueueCurrentEntry>> PlayerQueueLocalRepository::readCurrentEntry() {
    auto reading =
        async::startOnWorker(QThreadPool::globalInstance(), [directory = localStore().directory(),
                                                             registry = localStore().adapters()] {
            const std::optional<QByteArray> snapshot = peekBoxValue(
                directory, QString(box_names::playerQueueSnapshot), BoxKey(snapshotKey));
            return snapshot ? readSavedQueueCurrentEntry(*snapshot, registry) : std::nullopt;
        });
    co_return (co_await reading).take();
}

std::optional<PersistedPlaybackQueue> PlayerQueueLocalRepository::load() const {
    std::optional<PersistedPlaybackQueue> snapshot = box().get(snapshotKey);
    keepSnapshotInFileOnly();
    if (!snapshot || !snapshot->hasQueue()) {
        return std::nullopt;
    }
    return snapshot;
}

QCoro::Task<void> PlayerQueueLocalRepository::save(PersistedPlaybackQueue snapshot) const {
    if (!snapshot.hasQueue()) {
        return clear();
    }
    return ask([snapshot = std::move(snapshot)] { return snapshot; });
}

QCoro::Task<void> PlayerQueueLocalRepository::save(PlayerQueueToSave queue) const {
    if (queue.queue.isEmpty()) {
        return clear();
    }
    return ask([queue = std::move(queue)] { return toPersistedQueue(queue); });
}

QCoro::Task<void> PlayerQueueLocalRepository::clear() const {
    return ask({});
}

QCoro::Task<void> PlayerQueueLocalRepository::ask(SnapshotSource source) const {
    // A copy: the repository may be a temporary that the turn outlives.
    const PlayerQueueLocalRepository self = *this;
    Writes& writes = *self.m_writes;
    const quint64 mine = ++writes.asked;
    writes.latest = std::move(source);
    const async::AsyncMutex::Lock turn = co_await writes.turns.lock();
    if (writes.written < mine) {
        const quint64 holds = writes.asked;
        SnapshotSource latest = *std::exchange(writes.latest, std::nullopt);
        writes.failure = {};
        try {
            co_await self.write(std::move(latest));
        } catch (...) {
            writes.failure = std::current_exception();
        }
        writes.written = holds;
    }
    if (writes.failure) {
        std::rethrow_exception(writes.failure);
    }
}

QCoro::Task<void> PlayerQueueLocalRepository::write(SnapshotSource source) const {
    std::optional<QByteArray> frame;
    if (source) {
        // The store's copy of the adapters: the store may close while the worker encodes.
        BoxAdapterRegistry registry = m_box ? m_box->untyped().registry() : localStore().adapters();
        auto encoding = async::startOnWorker(
            QThreadPool::globalInstance(),
            [source = std::move(source), registry = std::move(registry)]() -> QByteArray {
                return encodeBoxFrame(BoxKey(snapshotKey), BoxValue::recordOf(source()), registry);
            });
        frame = (co_await encoding).take();
    }
    if (!m_box && isLocalStoreOpening()) {
        co_await waitForLocalStore();
    }
    keepSnapshotInFileOnly();
    if (frame) {
        co_await box().untyped().putEncoded(snapshotKey, std::move(*frame));
    } else {
        co_await box().remove(snapshotKey);
    }
}

PlayerQueueLocalRepository playerQueueLocalRepository(state::ProviderRef&) {
    return PlayerQueueLocalRepository::overLocalStore();
}

} // namespace varnette::app
