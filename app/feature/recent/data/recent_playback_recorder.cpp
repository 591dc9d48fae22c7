/*
 * Puts the played item, stamped with the current time, in front of the box's entries and writes
 * the list back. The stored entries are taken in box order and not sorted, so the result is newest
 * first only if the box already was.
 */
#include "app/feature/recent/data/recent_playback_recorder.h"

#include <QDateTime>

namespace varnette::app {

QCoro::Task<void> recordRecentPlayback(TypedBox<RecentPlaybackEntry> box, PlayableItem item) {
    RecentPlaybackEntry entry;
    entry.aid = item.aid;
    entry.bvid = item.bvid;
    entry.title = item.title;
    entry.author = item.author;
    entry.coverUrl = item.coverUrl;
    entry.cid = item.cid;
    entry.pageTitle = item.pageTitle;
    entry.playedAtEpochMs = QDateTime::currentMSecsSinceEpoch();
    const QString id = item.stableId();
    QList<RecentPlaybackEntry> entries{entry};
    for (const RecentPlaybackEntry& stored : box.values()) {
        if (entries.size() >= 10) {
            break;
        }
        if (playableStableId(stored.aid, stored.bvid, stored.cid) != id) {
            entries.append(stored);
        }
    }
    // `entries` already holds copies of what stays, so clearing loses nothing that is added next.
    co_await box.clear();
    co_await box.addAll(entries);
}

} // namespace varnette::app
