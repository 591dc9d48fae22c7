/*
 * Converts a search hit for the player and gives it a readable text and a hash. The conversion
 * copies fields without forming any text anew, since the hit already holds its display texts.
 */
#include "app/feature/search/domain/search_result_item.h"

#include "app/common/record_support.h"
#include "app/feature/player/domain/playable_item.h"

#include <QHashFunctions>
#include <QStringList>

namespace varnette::app {

// The type name is not carried over. Fields not set here keep the defaults of PlayableItem.
PlayableItem SearchResultItem::toPlayableItem() const {
    PlayableItem item;
    item.aid = aid;
    item.bvid = bvid;
    item.title = title;
    item.author = author;
    item.coverUrl = coverUrl;
    item.page = 1;
    item.durationText = durationText;
    item.playCountText = playCountText;
    item.danmakuCountText = danmakuCountText;
    item.publishTimeText = publishTimeText;
    item.description = description;
    return item;
}

QString SearchResultItem::toString() const {
    // Joined with "+" rather than filled into a pattern, so a title that contains "%1" is shown as
    // it is.
    const QStringList fields{
        QStringLiteral("aid: ") + QString::number(aid),
        QStringLiteral("bvid: ") + bvid,
        QStringLiteral("title: ") + title,
        QStringLiteral("author: ") + author,
        QStringLiteral("coverUrl: ") + coverUrl,
        QStringLiteral("durationText: ") + durationText,
        QStringLiteral("playCountText: ") + playCountText,
        QStringLiteral("danmakuCountText: ") + danmakuCountText,
        QStringLiteral("publishTimeText: ") + publishTimeText,
        QStringLiteral("typeName: ") + typeName,
        QStringLiteral("description: ") + orNull(description),
    };
    return QStringLiteral("SearchResultItem(") + fields.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

// The seed runs through all fields, the optional description last. A new field joins the defaulted
// equality by itself but has to be added here by hand; until then, items differing just in it
// share a hash.
size_t qHash(const SearchResultItem& item, size_t seed) {
    seed = qHashMulti(seed, item.aid, item.bvid, item.title, item.author, item.coverUrl,
                      item.durationText, item.playCountText, item.danmakuCountText,
                      item.publishTimeText, item.typeName);
    return hashOptional(item.description, seed);
}

} // namespace varnette::app
