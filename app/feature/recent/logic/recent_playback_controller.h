#pragma once

#include "app/feature/recent/data/recent_playback_local_repository.h"
#include "platform/async/async_mutex.h"
#include "platform/state/controller.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_ref.h"

#include <QList>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

struct PlayableItem;

// The last ten played items, newest first, one per stable id, as last loaded or saved.
//
// Recordings are queued: each one reads the list that the one before it wrote, so two that
// overlap neither lose an entry nor store the same item twice.
class RecentPlaybackController : public state::Controller<QList<RecentPlaybackEntry>> {
    Q_OBJECT

public:
    // Milliseconds since the epoch.
    using Clock = std::function<qint64()>;

    explicit RecentPlaybackController(std::shared_ptr<RecentPlaybackLocalRepository> repository,
                                      Clock now = {});
    // Over a box that is still opening: the list stays empty until `open` answers the
    // repository and it is loaded; recordings asked for meanwhile wait for that.
    using RepositoryOpening =
        std::function<QCoro::Task<std::shared_ptr<RecentPlaybackLocalRepository>>()>;
    RecentPlaybackController(RepositoryOpening open, Clock now = {});

    // Stores the item as played now and publishes the new list. Store failures reach the
    // caller; the state keeps the previous list.
    QCoro::Task<void> recordItem(PlayableItem item);

private:
    QCoro::Task<void> loadOnceOpened(RepositoryOpening open);

    std::shared_ptr<RecentPlaybackLocalRepository> m_repository;
    Clock m_now;
    async::AsyncMutex m_recordings;
    async::AsyncMutex::Lock m_unopenedTurn;
};

// Read while the store's boxes are still opening, it loads once they have.
std::unique_ptr<RecentPlaybackController> buildRecentPlaybackController(state::ProviderRef& ref);

// Disposed when nothing follows it; a new one loads the box again.
inline const state::Provider<RecentPlaybackController> recentPlaybackControllerProvider{
    "recentPlaybackControllerProvider", buildRecentPlaybackController,
    state::Lifetime::AutoDispose};

// What the player calls, without awaiting, when a load starts to play: follows the controller
// until the recording is done, so recordings that overlap share one controller and its queue.
QCoro::Task<void> recordRecentPlayback(state::ProviderContainer& container, PlayableItem item);

} // namespace varnette::app
