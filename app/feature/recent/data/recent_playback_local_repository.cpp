/*
 * Keeps the play history in one box that is replaced as a whole on each save. saveEntry() builds
 * the new list from the sorted result of load() and hands it to rewrite(), which takes its own
 * copy of the box before clearing it. A save suspends between reading and its last write, so a
 * second save started in that gap could read a cleared or half-filled box.
 */
#include "app/feature/recent/data/recent_playback_local_repository.h"

#include "app/common/app_logger.h"
#include "app/core/storage/local_store.h"

#include <algorithm>
#include <exception>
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
    // Taken before the entry is moved into the list below, which leaves `entry` without its texts.
    const QString id = entry.stableId();
    QList<RecentPlaybackEntry> kept{std::move(entry)};
    for (RecentPlaybackEntry& stored : load()) {
        // With ten stored entries and a new id, the entry and the nine newest stay and the oldest
        // falls out.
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
    // Clearing and adding are two writes: without the list read here, a failed add would leave
    // the history empty.
    const QList<RecentPlaybackEntry> before = m_box.values();
    std::exception_ptr failure;
    try {
        co_await m_box.clear();
        co_await m_box.addAll(std::move(entries));
    } catch (...) {
        // A handler cannot contain co_await, so the failure is kept and the box is restored after
        // the block.
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    try {
        co_await m_box.clear();
        co_await m_box.addAll(before);
    } catch (...) {
        // A failed restore is only logged, so the caller still gets the first failure.
        AppLogger(QStringLiteral("RecentPlaybackLocalRepository"))
            .e(QStringLiteral("Putting the recent playback back failed"), std::current_exception());
    }
    std::rethrow_exception(failure);
}

std::shared_ptr<RecentPlaybackLocalRepository> recentPlaybackLocalRepository(state::ProviderRef&) {
    return std::make_shared<RecentPlaybackLocalRepository>(
        localStore().typedBox<RecentPlaybackEntry>(QString(box_names::recentPlayback)));
}

} // namespace varnette::app
