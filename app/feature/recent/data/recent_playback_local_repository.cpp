#include "app/feature/recent/data/recent_playback_local_repository.h"

#include "app/core/storage/local_store.h"

#include <algorithm>
#include <utility>

namespace varnette::app {

RecentPlaybackLocalRepository::RecentPlaybackLocalRepository(TypedBox<RecentPlaybackEntry> box)
    : m_box(std::move(box)) {}

QList<RecentPlaybackEntry> RecentPlaybackLocalRepository::load() const {
    QList<RecentPlaybackEntry> entries = m_box.values();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RecentPlaybackEntry& left, const RecentPlaybackEntry& right) {
                         return left.playedAtEpochMs > right.playedAtEpochMs;
                     });
    if (entries.size() > kLimit) {
        entries.resize(kLimit);
    }
    return entries;
}

QCoro::Task<QList<RecentPlaybackEntry>>
RecentPlaybackLocalRepository::saveEntry(RecentPlaybackEntry entry) {
    const QString id = entry.stableId();
    QList<RecentPlaybackEntry> kept{std::move(entry)};
    for (RecentPlaybackEntry& stored : load()) {
        if (kept.size() >= kLimit) {
            break;
        }
        if (stored.stableId() != id) {
            kept.append(std::move(stored));
        }
    }
    co_await rewrite(kept);
    co_return kept;
}

QCoro::Task<void> RecentPlaybackLocalRepository::rewrite(QList<RecentPlaybackEntry> entries) {
    co_await m_box.clear();
    co_await m_box.addAll(std::move(entries));
}

std::shared_ptr<RecentPlaybackLocalRepository> recentPlaybackLocalRepository(state::ProviderRef&) {
    return std::make_shared<RecentPlaybackLocalRepository>(
        localStore().typedBox<RecentPlaybackEntry>(QString(box_names::recentPlayback)));
}

} // namespace varnette::app
