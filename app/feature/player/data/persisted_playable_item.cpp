/*
 * Renders one stored queue entry as a single line of text, each field labelled with its name. The
 * saved queue's own text form calls it once for each entry.
 */
#include "app/feature/player/data/persisted_playable_item.h"

#include "app/common/record_support.h"

#include <QStringList>

namespace varnette::app {

// Values are joined unescaped, so a title holding "a, cid: 7" looks like two fields; the result
// can be read but not reliably parsed back.
QString PersistedPlayableItem::toString() const {
    // Follows the struct's declaration order, with replyCount before replyCountText; the storage
    // adapter numbers these two differently, so this list is no guide to field numbers.
    const QStringList fields = {
        QStringLiteral("aid: ") + QString::number(aid),
        QStringLiteral("bvid: ") + bvid,
        QStringLiteral("title: ") + title,
        QStringLiteral("author: ") + author,
        QStringLiteral("coverUrl: ") + coverUrl,
        QStringLiteral("cid: ") + orNull(cid),
        QStringLiteral("page: ") + orNull(page),
        QStringLiteral("pageTitle: ") + orNull(pageTitle),
        QStringLiteral("durationText: ") + orNull(durationText),
        QStringLiteral("playCountText: ") + orNull(playCountText),
        QStringLiteral("danmakuCountText: ") + orNull(danmakuCountText),
        QStringLiteral("likeCountText: ") + orNull(likeCountText),
        QStringLiteral("coinCountText: ") + orNull(coinCountText),
        QStringLiteral("favoriteCountText: ") + orNull(favoriteCountText),
        QStringLiteral("shareCountText: ") + orNull(shareCountText),
        QStringLiteral("replyCount: ") + orNull(replyCount),
        QStringLiteral("replyCountText: ") + orNull(replyCountText),
        QStringLiteral("publishTimeText: ") + orNull(publishTimeText),
        QStringLiteral("description: ") + orNull(description),
    };
    return QStringLiteral("PersistedPlayableItem(") + fields.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

} // namespace varnette::app
