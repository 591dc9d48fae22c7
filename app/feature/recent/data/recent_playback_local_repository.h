#pragma once

#include "app/core/storage/typed_box.h"
#include "app/feature/recent/domain/recent_playback_entry.h"
#include "platform/state/provider.h"

#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The last ten played items in the box "recent_playback", newest first, under the automatic
// keys that adding gives (the list is rewritten whole on each save). Store failures reach the
// caller. Two saves must not overlap: the controller queues them.
class RecentPlaybackLocalRepository {
public:
    static constexpr qsizetype kLimit = 10;

    explicit RecentPlaybackLocalRepository(TypedBox<RecentPlaybackEntry> box);
    virtual ~RecentPlaybackLocalRepository() = default;

    // The stored entries by playedAtEpochMs, largest first (equal times in box order), at most
    // ten.
    QList<RecentPlaybackEntry> load() const;
    // The entry first, then the loaded entries of other stable ids, at most ten; written in
    // place of the box's content. Answers the list written.
    QCoro::Task<QList<RecentPlaybackEntry>> saveEntry(RecentPlaybackEntry entry);

protected:
    // Clears the box, then adds the entries in list order; a failed write puts back what the
    // box held and fails with it. Virtual so that tests can put a slower store in its place.
    virtual QCoro::Task<void> rewrite(QList<RecentPlaybackEntry> entries);

private:
    TypedBox<RecentPlaybackEntry> m_box;
};

std::shared_ptr<RecentPlaybackLocalRepository>
recentPlaybackLocalRepository(state::ProviderRef& ref);

// A shared handle over the local store's open box "recent_playback".
inline const state::Provider<std::shared_ptr<RecentPlaybackLocalRepository>>
    recentPlaybackLocalRepositoryProvider{"recentPlaybackLocalRepositoryProvider",
                                          recentPlaybackLocalRepository,
                                          state::Lifetime::AutoDispose};

} // namespace varnette::app
