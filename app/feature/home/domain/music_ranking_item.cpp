/*
 * Turns a ranking entry into the player's item and gives it a printable text and a hash. The tag
 * text is not passed on to the player's item.
 */
#include "app/feature/home/domain/music_ranking_item.h"

#include "app/feature/player/domain/playable_item.h"

#include <QHashFunctions>

namespace varnette::app {

PlayableItem MusicRankingItem::toPlayableItem() const {
    PlayableItem item;
    item.aid = aid;
    item.bvid = bvid;
    item.title = title;
    item.author = author;
    item.coverUrl = coverUrl;
    item.page = 1;
    item.durationText = durationText;
    item.playCountText = playCountText;
    return item;
}

QString MusicRankingItem::toString() const {
    return QStringLiteral("MusicRankingItem(aid: %1, bvid: %2, title: %3, coverUrl: %4, "
                          "author: %5, tagText: %6, playCountText: %7, durationText: %8)")
        .arg(QString::number(aid), bvid, title, coverUrl, author, tagText, playCountText,
             durationText);
}

// Takes in the same eight fields as the defaulted ==, so equal entries hash alike; a new field
// belongs here too.
size_t qHash(const MusicRankingItem& item, size_t seed) {
    return qHashMulti(seed, item.aid, item.bvid, item.title, item.coverUrl, item.author,
                      item.tagText, item.playCountText, item.durationText);
}

} // namespace varnette::app
