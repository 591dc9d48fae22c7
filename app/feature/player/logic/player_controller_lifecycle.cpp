// The player controller's build, queue snapshot, restore and end.
#include "app/feature/player/logic/player_controller.h"
#include "app/feature/player/logic/player_fresh_entry.h"

#include "app/feature/player/data/persisted_queue_conversions.h"
#include "app/feature/player/engine/app_audio_handler.h"
#include "platform/async/spawn.h"
#include "platform/async/worker_result.h"

#include <QDateTime>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>
#include <utility>

namespace varnette::app {

using std::chrono::microseconds;

qint64 resolveResumePositionMs(const PlayerState& state) {
    if (!state.hasActiveQueueIndex() || state.position <= microseconds{0}) {
        return 0;
    }
    const qint64 p = state.position.count() / 1000;
    if (!state.duration || *state.duration <= microseconds{0}) {
        return p;
    }
    const qint64 d = state.duration->count() / 1000;
    if (d - p <= 2000) {
        return 0;
    }
    if (state.position < microseconds{3'000'000}) {
        return 0;
    }
    return std::clamp<qint64>(p, 0, d);
}

PlayerController::PlayerController(PlayerControllerDeps deps)
    : state::Controller<PlayerState>(PlayerState{})
    , m_deps(std::move(deps))
    , m_backend(*m_deps.backend) {
    const double volume = readPersistedVolume();
    if (volume > 0) {
        m_lastNonZeroVolume = volume;
    }
    if (m_deps.registry) {
        m_coordinator = std::make_unique<PlayerAudioSessionCoordinator>(*this, *m_deps.registry);
    }
    if (!m_streamsBound) {
        bindPlayerStreams();
        async::spawn(m_backend.setVolume(volume), QStringLiteral("initial volume"));
        if (m_deps.audioHandler) {
            m_deps.audioHandler->attachTarget(this);
        }
        if (m_coordinator) {
            async::spawn(m_coordinator->bind(), QStringLiteral("audio session binding"));
        }
        m_streamsBound = true;
    }
    PlayerState first;
    first.volume = volume;
    setState(first);
    publishVolume();
}

PlayerController::~PlayerController() {
    if (m_deps.audioHandler) {
        m_deps.audioHandler->detachTarget(this);
    }
    for (const QMetaObject::Connection& connection : m_subscriptions) {
        QObject::disconnect(connection);
    }
}

void PlayerController::publishVolume() {
    if (m_deps.audioHandler) {
        m_deps.audioHandler->updateVolume(state().volume);
    }
}

namespace {

// Shares the state's entries: their stored form is made where the repository encodes.
PlayerQueueToSave queueToSave(const PlayerState& now) {
    PlayerQueueToSave queue;
    queue.queue = now.queue;
    queue.currentQueueIndex = now.currentQueueIndex;
    queue.queueMode = now.queueMode;
    queue.queueSourceLabel = now.queueSourceLabel;
    queue.resumePositionMs = resolveResumePositionMs(now);
    queue.savedAtEpochMs = QDateTime::currentMSecsSinceEpoch();
    return queue;
}

} // namespace

QCoro::Task<void> PlayerController::persistQueueSnapshot() {
    PlayerQueueLocalRepository repository = *m_deps.queueRepository;
    if (state().queue.isEmpty()) {
        // Empty, and nothing emptied it: the start-up has not restored the saved queue yet,
        // which must outlive a pause or a mode change pressed meanwhile.
        if (m_queueTouched) {
            co_await repository.clear();
        }
    } else {
        co_await repository.save(queueToSave(state()));
    }
}

void PlayerController::showSavedCurrentEntry(const SavedQueueCurrentEntry& entry) {
    if (m_queueTouched || state().hasQueue() || state().currentItem) {
        return;
    }
    PlayerState next = state();
    next.currentItem = toPlayableItem(entry.item);
    next.queueSourceLabel = entry.queueSourceLabel;
    next.queueMode = entry.queueMode;
    next.position = microseconds{entry.resumePositionMs * 1000};
    setState(next);
    publishMediaSession();
}

void PlayerController::forgetSavedCurrentEntry() {
    if (m_queueTouched || state().hasQueue() || !state().currentItem) {
        return;
    }
    PlayerState next = state();
    next.currentItem = std::nullopt;
    next.queueSourceLabel = std::nullopt;
    next.queueMode = PlayerQueueMode::sequence;
    next.position = microseconds{0};
    setState(next);
    publishMediaSession();
}

QCoro::Task<void> PlayerController::restoreFromPersistence() {
    // The start-up gets here only after the network bootstrap; a queue the user started
    // meanwhile wins over the saved one.
    if (m_queueTouched) {
        logPlayerEvent(QStringLiteral("restoreFromPersistence:skipped"));
        co_return;
    }
    std::optional<PersistedPlaybackQueue> snapshot;
    try {
        snapshot = m_deps.queueRepository->load();
    } catch (...) {
        forgetSavedCurrentEntry();
        throw;
    }
    if (!snapshot) {
        forgetSavedCurrentEntry();
        co_return;
    }
    const std::optional<int> index = snapshot->sanitizedCurrentQueueIndex();
    if (!index) {
        forgetSavedCurrentEntry();
        co_await m_deps.queueRepository->clear();
        co_return;
    }
    // A long queue's entries are converted on a worker.
    auto converting =
        async::startOnWorker(QThreadPool::globalInstance(), [stored = snapshot->queue] {
            QList<PlayableItem> items;
            items.reserve(stored.size());
            for (const PersistedPlayableItem& entry : stored) {
                items.append(toPlayableItem(entry));
            }
            return items;
        });
    const auto converted = liveness();
    QList<PlayableItem> items = (co_await converting).take();
    if (!converted || m_disposed) {
        co_return;
    }
    if (m_queueTouched) {
        logPlayerEvent(QStringLiteral("restoreFromPersistence:skipped"));
        co_return;
    }
    const int generation = nextGeneration();
    m_deps.queueManager.resetForQueue();
    PlayerState next = state();
    next.queue = items;
    next.currentQueueIndex = *index;
    next.currentItem = items[*index];
    next.queueSourceLabel = snapshot->queueSourceLabel;
    next.queueMode = snapshot->queueMode;
    next.isLoading = false;
    const microseconds start{snapshot->resumePositionMs * 1000};
    next = withFreshEntry(next);
    // The saved place stays in the state until a load replaces it, so that quitting after a
    // restore that failed (an offline start) saves it again rather than 0.
    next.position = start;
    setState(next);
    publishMediaSession();
    const auto alive = liveness();
    const int commandsBefore = m_userCommands;
    // Asked for before the queue was here: a load the user wants, saved as a play's is.
    const bool playRequested = std::exchange(m_playWhenRestored, false);
    LoadOptions options;
    options.generation = generation;
    options.persistAfterLoad = playRequested;
    const bool ok = co_await loadQueueIndex(*index, playRequested, start, options);
    // A play, pause, seek, skip or new queue of the user's while the restore loaded wins.
    const auto untouched = [&] {
        return alive && isCurrent(generation) && m_userCommands == commandsBefore;
    };
    if (!ok || !untouched() || playRequested) {
        co_return;
    }
    co_await m_backend.pause();
    if (!untouched()) {
        co_return;
    }
    PlayerState paused = state();
    paused.isPlaying = false;
    paused.isBuffering = false;
    setState(paused);
    publishMediaSession();
    co_await persistQueueSnapshot();
}

QCoro::Task<void> PlayerController::shutdown() {
    if (m_disposed) {
        co_return;
    }
    nextGeneration();
    std::exception_ptr failure;
    try {
        co_await m_backend.stop();
        // Saving an empty queue would delete the snapshot. Every operation that empties the
        // queue deletes it already; an empty queue here means the saved one was never restored
        // (a quit before the start-up got to it), and it must survive for the next start.
        if (state().hasQueue()) {
            co_await persistQueueSnapshot();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    co_await dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> PlayerController::dispose() {
    if (m_disposed) {
        co_return;
    }
    m_disposed = true;
    nextGeneration();
    if (m_deps.audioHandler) {
        m_deps.audioHandler->detachTarget(this);
    }
    if (m_coordinator) {
        co_await m_coordinator->dispose();
    }
    for (const QMetaObject::Connection& connection : m_subscriptions) {
        QObject::disconnect(connection);
    }
    m_subscriptions.clear();
    try {
        co_await m_backend.stop();
        co_await m_backend.dispose();
    } catch (...) {
        // The engine is going away; nothing is left to keep consistent.
    }
}

} // namespace varnette::app
