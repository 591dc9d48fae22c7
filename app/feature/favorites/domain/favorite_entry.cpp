#include "app/feature/favorites/domain/favorite_entry.h"

#include "app/common/record_support.h"
#include "app/feature/player/domain/playable_item.h"

namespace varnette::app {

FavoriteEntry FavoriteEntry::fromPlayableItem(const PlayableItem& item, time::DateTime now) {
    FavoriteEntry entry;
    entry.itemId = item.stableId();
    entry.aid = item.aid;
    entry.bvid = item.bvid;
    entry.title = item.title;
    entry.author = item.author;
    entry.coverUrl = item.coverUrl;
    entry.cid = item.cid;
    entry.page = item.page;
    entry.pageTitle = item.pageTitle;
    entry.durationText = item.durationText;
    entry.createdAt = now;
    entry.updatedAt = now;
    return entry;
}

PlayableItem FavoriteEntry::toPlayableItem() const {
    PlayableItem item;
    item.aid = aid;
    item.bvid = bvid;
    item.title = title;
    item.author = author;
    item.coverUrl = coverUrl;
    item.cid = cid;
    item.page = page;
    item.pageTitle = pageTitle;
    item.durationText = durationText;
    return item;
}

QString FavoriteEntry::toString() const {
    return QStringLiteral("FavoriteEntry(itemId: %1, aid: %2, bvid: %3, title: %4, author: %5, "
                          "coverUrl: %6, cid: %7, page: %8, pageTitle: %9, ")
               .arg(itemId, QString::number(aid), bvid, title, author, coverUrl, orNull(cid),
                    orNull(page), orNull(pageTitle)) +
           QStringLiteral("durationText: %1, createdAt: %2, updatedAt: %3)")
               .arg(orNull(durationText), createdAt.toIso8601(), updatedAt.toIso8601());
}

} // namespace varnette::app
