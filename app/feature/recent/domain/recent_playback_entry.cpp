/*
 * Converts between a playable item and its stored history entry, in both directions, and gives the
 * entry its identity and its log text. The play time exists only on the entry, so going to an item
 * and back needs a new one.
 */
#include "app/feature/recent/domain/recent_playback_entry.h"

#include "app/feature/player/domain/playable_item.h"

namespace varnette::app {

RecentPlaybackEntry RecentPlaybackEntry::fromPlayableItem(const PlayableItem& item,
                                                          qint64 playedAtEpochMs) {
    // Filled by position: the order must follow the struct's field declarations.
    return {item.aid,      item.bvid, item.title,     item.author,
            item.coverUrl, item.cid,  item.pageTitle, playedAtEpochMs};
}

PlayableItem RecentPlaybackEntry::toPlayableItem() const {
    PlayableItem item;
    item.aid = aid;
    item.bvid = bvid;
    item.title = title;
    item.author = author;
    item.coverUrl = coverUrl;
    item.cid = cid;
    item.pageTitle = pageTitle;
    return item;
}

QString RecentPlaybackEntry::stableId() const {
    return playableStableId(aid, bvid, cid);
}

QString RecentPlaybackEntry::toString() const {
    // All eight texts go into one arg() call, so a title that itself contains "%5" is not replaced
    // again.
    return QStringLiteral("RecentPlaybackEntry(aid: %1, bvid: %2, title: %3, author: %4, "
                          "coverUrl: %5, cid: %6, pageTitle: %7, playedAtEpochMs: %8)")
        .arg(QString::number(aid), bvid, title, author, coverUrl,
             cid ? QString::number(*cid) : QStringLiteral("null"),
             pageTitle.value_or(QStringLiteral("null")), QString::number(playedAtEpochMs));
}

} // namespace varnette::app
