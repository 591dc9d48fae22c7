/*
 * Converts queue entries between the player's form and the stored form, and builds a whole stored
 * snapshot from the queue the player hands over. Both entry conversions go through one
 * field-by-field template, and the snapshot applies the storing one to each entry in turn.
 */
#include "app/feature/player/data/persisted_queue_conversions.h"

#include "app/feature/player/domain/playable_item.h"

namespace varnette::app {

namespace {

// Both records declare the same fields in the same order; one template keeps the two
// directions from drifting apart.
template <typename To, typename From>
To copyFields(const From& from) {
    // A field added to both records but not listed here would compile and silently keep its
    // default after a conversion.
    To to;
    to.aid = from.aid;
    to.bvid = from.bvid;
    to.title = from.title;
    to.author = from.author;
    to.coverUrl = from.coverUrl;
    to.cid = from.cid;
    to.page = from.page;
    to.pageTitle = from.pageTitle;
    to.durationText = from.durationText;
    to.playCountText = from.playCountText;
    to.danmakuCountText = from.danmakuCountText;
    to.likeCountText = from.likeCountText;
    to.coinCountText = from.coinCountText;
    to.favoriteCountText = from.favoriteCountText;
    to.shareCountText = from.shareCountText;
    to.replyCount = from.replyCount;
    to.replyCountText = from.replyCountText;
    to.publishTimeText = from.publishTimeText;
    to.description = from.description;
    return to;
}

} // namespace

PersistedPlayableItem fromPlayableItem(const PlayableItem& item) {
    return copyFields<PersistedPlayableItem>(item);
}

PlayableItem toPlayableItem(const PersistedPlayableItem& item) {
    return copyFields<PlayableItem>(item);
}

// Reads only its argument, so it can run on a worker thread. An empty queue gives a snapshot with
// no entries.
PersistedPlaybackQueue toPersistedQueue(const PlayerQueueToSave& queue) {
    PersistedPlaybackQueue snapshot;
    snapshot.queue.reserve(queue.queue.size());
    for (const PlayableItem& entry : queue.queue) {
        snapshot.queue.append(fromPlayableItem(entry));
    }
    // Entries keep their order and none is dropped, so the index needs no adjustment.
    snapshot.currentQueueIndex = queue.currentQueueIndex;
    snapshot.queueMode = queue.queueMode;
    snapshot.queueSourceLabel = queue.queueSourceLabel;
    snapshot.resumePositionMs = queue.resumePositionMs;
    // The save time is passed on as given, absent or not; no clock is read here.
    snapshot.savedAtEpochMs = queue.savedAtEpochMs;
    return snapshot;
}

} // namespace varnette::app
