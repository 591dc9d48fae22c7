/*
 * Holds the history as observable state and puts recordings through one lock, so each save
 * finishes before the next reads the box. With the store open, the list is loaded during
 * construction; otherwise a spawned load takes the lock first and recordings queue behind it. The
 * state changes only after a successful load or save.
 */
#include "app/feature/recent/logic/recent_playback_controller.h"

#include "app/core/storage/local_store.h"
#include "app/feature/player/domain/playable_item.h"
#include "platform/async/spawn.h"
#include "platform/time/date_time.h"

#include <utility>

namespace varnette::app {

namespace {

// An empty Clock means the current time; passing one fixes the time that entries get.
RecentPlaybackController::Clock clockOrNow(RecentPlaybackController::Clock now) {
    return now ? std::move(now) : RecentPlaybackController::Clock([] {
        return time::DateTime::nowUtc().millisecondsSinceEpoch();
    });
}

} // namespace

// The base is initialised before the members, so `repository` is still set when load() runs and is
// moved only afterwards.
RecentPlaybackController::RecentPlaybackController(
    std::shared_ptr<RecentPlaybackLocalRepository> repository, Clock now)
    : Controller(repository->load())
    , m_repository(std::move(repository))
    , m_now(clockOrNow(std::move(now))) {}

RecentPlaybackController::RecentPlaybackController(RepositoryOpening open, Clock now)
    : Controller(QList<RecentPlaybackEntry>())
    , m_now(clockOrNow(std::move(now))) {
    async::spawn(loadOnceOpened(std::move(open)), QStringLiteral("loading recent playback"));
}

// Takes the recordings' turn before any recording can ask for it, and keeps it until the load
// is done; for good when the box never opened.
QCoro::Task<void> RecentPlaybackController::loadOnceOpened(RepositoryOpening open) {
    const auto alive = liveness();
    async::AsyncMutex::Lock turn = co_await m_recordings.lock();
    std::shared_ptr<RecentPlaybackLocalRepository> repository;
    try {
        repository = co_await open();
    } catch (...) {
        // With the turn kept in a member, later recordings wait at the lock and never reach the
        // null m_repository.
        if (alive) {
            m_unopenedTurn = std::move(turn);
        }
        throw;
    }
    // The controller can be destroyed while the store opens, so its members are touched only if it
    // still lives.
    if (alive) {
        setState(repository->load());
        m_repository = std::move(repository);
    }
}

std::unique_ptr<RecentPlaybackController> buildRecentPlaybackController(state::ProviderRef& ref) {
    if (!isLocalStoreOpening()) {
        return std::make_unique<RecentPlaybackController>(
            ref.read(recentPlaybackLocalRepositoryProvider));
    }
    state::ProviderContainer& container = ref.container();
    // The captured container reference lives in the closure, not in the coroutine's frame;
    // loadOnceOpened() keeps the closure as its parameter while it awaits the result.
    auto open = [&container]() -> QCoro::Task<std::shared_ptr<RecentPlaybackLocalRepository>> {
        co_await waitForLocalStore();
        co_return container.read(recentPlaybackLocalRepositoryProvider);
    };
    return std::make_unique<RecentPlaybackController>(std::move(open));
}

QCoro::Task<void> RecentPlaybackController::recordItem(PlayableItem item) {
    const auto alive = liveness();
    const async::AsyncMutex::Lock turn = co_await m_recordings.lock();
    // The wait for the turn can outlast the controller, and the next step reads a member.
    if (!alive) {
        co_return;
    }
    // Taken in turn: a controller built while the store opened has it only once loaded.
    const auto repository = m_repository;
    QList<RecentPlaybackEntry> saved =
        co_await repository->saveEntry(RecentPlaybackEntry::fromPlayableItem(item, m_now()));
    if (alive) {
        setState(std::move(saved));
    }
}

QCoro::Task<void> recordRecentPlayback(state::ProviderContainer& container, PlayableItem item) {
    // The provider is disposed when nothing follows it, so this subscription has to last across
    // the await.
    const state::Subscription following = container.watch(recentPlaybackControllerProvider);
    co_await container.read(recentPlaybackControllerProvider).recordItem(std::move(item));
}

} // namespace varnette::app
