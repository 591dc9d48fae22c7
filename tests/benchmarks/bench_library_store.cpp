/*
 * Builds the data on disk that a benchmarked program starts from. One numbered generator makes the
 * songs for both the queue and the favourites, so equal numbers give the same song in both. Each
 * asynchronous store call is waited for before the next, so the folder is complete when the call
 * returns.
 */
#include "tests/benchmarks/bench_library_store.h"

#include "app/core/storage/box_store.h"
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/player/data/persisted_queue_conversions.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"
#include "tests/linux/loopback_play_site.h"
#include "tests/linux/signed_out_session.h"

#include <QDir>

namespace varnette::bench {

using namespace varnette::app;
using varnette::async::runUntilDone;
using varnette::time::DateTime;

PlayableItem queueItem(int n) {
    PlayableItem item = varnette::app::testing::LoopbackPlaySite::item();
    // Item 0 keeps the ids and title it got from the loopback site. Others get their own: n = 3
    // gives BV1q3ueue, aid 500003, cid 700003 and a title numbered 4.
    if (n > 0) {
        item.bvid = QStringLiteral("BV1q%1ueue").arg(n);
        item.aid = 500000 + n;
        item.cid = 700000 + n;
        item.title = QStringLiteral("队列里的第 %1 首歌").arg(n + 1);
    }
    item.author = QStringLiteral("某位UP主");
    item.durationText = QStringLiteral("2:00");
    return item;
}

void fillStore(const QString& folder, int queueItems, int favorites, int firstFavorite,
               const std::function<QString(int)>& coverOf) {
    const auto item = [&coverOf](int n) {
        PlayableItem made = queueItem(n);
        // An empty function would throw when called; without one the item keeps the cover it came
        // with.
        if (coverOf) {
            made.coverUrl = coverOf(n);
        }
        return made;
    };
    QDir().mkpath(folder);
    BoxStore store(folder);
    registerRecordAdapters(store.adapters());
    auto collections = runUntilDone(store.openBox(QStringLiteral("favorite_collections")));
    auto entries = runUntilDone(store.openBox(QStringLiteral("favorite_entries")));
    auto memberships = runUntilDone(store.openBox(QStringLiteral("favorite_memberships")));
    FavoritesLocalRepository repository{TypedBox<FavoriteCollection>(collections),
                                        TypedBox<FavoriteEntry>(entries),
                                        TypedBox<FavoriteMembership>(memberships)};
    const DateTime base = DateTime::fromMillisecondsSinceEpoch(1714597710125, false);
    QList<FavoriteEntry> allEntries;
    QList<FavoriteMembership> allMemberships;
    for (int n = 0; n < favorites; ++n) {
        // Times rise by one millisecond per item, so no two favourites share one and item
        // firstFavorite is the oldest.
        const DateTime at = DateTime::fromMillisecondsSinceEpoch(1714597710125 + n, false);
        const FavoriteEntry entry = FavoriteEntry::fromPlayableItem(item(firstFavorite + n), at);
        allEntries.append(entry);
        allMemberships.append(FavoriteMembership::create("liked", entry.itemId(), at));
    }
    runUntilDone(repository.saveAll({FavoriteCollection::liked(base)}, allEntries, allMemberships));

    auto snapshotBox = runUntilDone(store.openBox(QStringLiteral("player_queue_snapshot")));
    PlayerQueueLocalRepository queue{TypedBox<PersistedPlaybackQueue>(snapshotBox)};
    PersistedPlaybackQueue saved;
    for (int n = 0; n < queueItems; ++n) {
        // With 10,000 of each and firstFavorite 1, the queue holds items 0 to 9,999 and the
        // favourites 1 to 10,000: 9,999 songs are in both.
        saved.queue.append(fromPlayableItem(item(n)));
    }
    saved.currentQueueIndex = 0;
    saved.resumePositionMs = 0;
    runUntilDone(queue.save(saved));
    varnette::app::testing::saveSignedOutSession(store, QStringLiteral("buvid3=B3-BENCH"));
    // Waited for, so the store is closed before a caller starts the program on this folder.
    runUntilDone(store.close());
}

} // namespace varnette::bench
