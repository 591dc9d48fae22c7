#include "app/feature/recent/logic/recent_playback_controller.h"

#include "platform/time/date_time.h"

#include <utility>

namespace varnette::app {

RecentPlaybackController::RecentPlaybackController(
    std::shared_ptr<RecentPlaybackLocalRepository> repository, Clock now)
    : Controller(repository->load())
    , m_repository(std::move(repository))
    , m_now(now ? std::move(now)
                : Clock([] { return time::DateTime::nowUtc().millisecondsSinceEpoch(); })) {}

QCoro::Task<void> RecentPlaybackController::recordItem(PlayableItem item) {
    const auto alive = liveness();
    const auto repository = m_repository;
    const async::AsyncMutex::Lock turn = co_await m_recordings.lock();
    if (!alive) {
        co_return;
    }
    QList<RecentPlaybackEntry> saved =
        co_await repository->saveEntry(RecentPlaybackEntry::fromPlayableItem(item, m_now()));
    if (alive) {
        setState(std::move(saved));
    }
}

QCoro::Task<void> recordRecentPlayback(state::ProviderContainer& container, PlayableItem item) {
    const state::Subscription following = container.watch(recentPlaybackControllerProvider);
    co_await container.read(recentPlaybackControllerProvider).recordItem(std::move(item));
}

} // namespace varnette::app
