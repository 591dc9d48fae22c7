/*
 * Builds the ids, search titles, text, hash and QML values of a playable item. The stable id is
 * made by one free function on bare ids, which the member and the list helper both go through, so
 * items and other records get the same id from the same three values. The QML getters share one
 * template that turns an absent field into an invalid QVariant. Nothing here changes an item, so
 * the functions can be called in any order.
 */
#include "app/feature/player/domain/playable_item.h"

#include "app/common/record_support.h"

#include "app/feature/player/domain/player_record_text.h"

#include <QHashFunctions>

namespace varnette::app {

namespace {

template <typename T>
QVariant optionalVariant(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

// The bvid wins when both ids are present. Aid 5 without a bvid and with cid 9 gives
// "aid:5:cid:9"; with bvid "BV1" the aid is not used and the id is "bvid:BV1:cid:9".
QString playableStableId(qint64 aid, const QString& bvid, std::optional<qint64> cid) {
    QString id = bvid.isEmpty() ? QStringLiteral("aid:") + QString::number(aid)
                                : QStringLiteral("bvid:") + bvid;
    // A cid of 0 or less counts as unknown and adds no suffix. The id therefore changes once an
    // item's cid is filled in, while its video part stays the same.
    if (cid && *cid >= 1) {
        id += QStringLiteral(":cid:") + QString::number(*cid);
    }
    return id;
}

QString stableIdVideoPart(const QString& stableId) {
    // Must match the separator written by playableStableId. "bvid:BV1:cid:9" gives "bvid:BV1", and
    // an id without a cid comes back whole.
    const qsizetype cidPart = stableId.indexOf(QStringLiteral(":cid:"));
    return cidPart < 0 ? stableId : stableId.left(cidPart);
}

// Duplicates are kept, so position i of the result belongs to item i.
QStringList stableIdsOf(const QList<PlayableItem>& items) {
    QStringList ids;
    ids.reserve(items.size());
    for (const PlayableItem& item : items) {
        ids.append(item.stableId());
    }
    return ids;
}

QString PlayableItem::stableId() const {
    return playableStableId(aid, bvid, cid);
}

QStringList PlayableItem::lyricSearchTitles() const {
    QStringList titles;
    if (pageTitle) {
        const QString trimmed = pageTitle->trimmed();
        if (!trimmed.isEmpty()) {
            titles.append(trimmed);
        }
    }
    const QString trimmedTitle = title.trimmed();
    // Both sides are trimmed by now, so " Song " and "Song" give one title; the comparison is
    // case-sensitive, so "song" and "Song" give two. The list is empty when both titles are blank.
    if (!trimmedTitle.isEmpty() && !titles.contains(trimmedTitle)) {
        titles.append(trimmedTitle);
    }
    return titles;
}

QString PlayableItem::toString() const {
    using record_text::of;
    const QStringList fields{
        QStringLiteral("aid: ") + of(aid),
        QStringLiteral("bvid: ") + bvid,
        QStringLiteral("title: ") + title,
        QStringLiteral("author: ") + author,
        QStringLiteral("coverUrl: ") + coverUrl,
        QStringLiteral("cid: ") + of(cid),
        QStringLiteral("page: ") + of(page),
        QStringLiteral("pageTitle: ") + of(pageTitle),
        QStringLiteral("durationText: ") + of(durationText),
        QStringLiteral("playCountText: ") + of(playCountText),
        QStringLiteral("danmakuCountText: ") + of(danmakuCountText),
        QStringLiteral("likeCountText: ") + of(likeCountText),
        QStringLiteral("coinCountText: ") + of(coinCountText),
        QStringLiteral("favoriteCountText: ") + of(favoriteCountText),
        QStringLiteral("shareCountText: ") + of(shareCountText),
        QStringLiteral("replyCount: ") + of(replyCount),
        QStringLiteral("replyCountText: ") + of(replyCountText),
        QStringLiteral("publishTimeText: ") + of(publishTimeText),
        QStringLiteral("description: ") + of(description),
    };
    return QStringLiteral("PlayableItem(") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Covers the same fields as the defaulted equality, so equal items hash alike. Two items with one
// stable id but different titles are unequal and normally hash apart. Each step takes the previous
// hash as its seed, so the order of fields is part of the result.
size_t qHash(const PlayableItem& item, size_t seed) {
    size_t hash = qHashMulti(seed, QStringLiteral("PlayableItem"), item.aid, item.bvid, item.title,
                             item.author, item.coverUrl);
    hash = hashOptional(item.cid, hash);
    hash = hashOptional(item.page, hash);
    hash = hashOptional(item.pageTitle, hash);
    hash = hashOptional(item.durationText, hash);
    hash = hashOptional(item.playCountText, hash);
    hash = hashOptional(item.danmakuCountText, hash);
    hash = hashOptional(item.likeCountText, hash);
    hash = hashOptional(item.coinCountText, hash);
    hash = hashOptional(item.favoriteCountText, hash);
    hash = hashOptional(item.shareCountText, hash);
    hash = hashOptional(item.replyCount, hash);
    hash = hashOptional(item.replyCountText, hash);
    hash = hashOptional(item.publishTimeText, hash);
    return hashOptional(item.description, hash);
}

// This getter and those below keep absent apart from empty: a missing value reaches QML as
// undefined, while a reply count of 0 or an empty text arrives as that value.
QVariant PlayableItem::cidForQml() const {
    return optionalVariant(cid);
}
QVariant PlayableItem::pageForQml() const {
    return optionalVariant(page);
}
QVariant PlayableItem::pageTitleForQml() const {
    return optionalVariant(pageTitle);
}
QVariant PlayableItem::durationTextForQml() const {
    return optionalVariant(durationText);
}
QVariant PlayableItem::playCountTextForQml() const {
    return optionalVariant(playCountText);
}
QVariant PlayableItem::danmakuCountTextForQml() const {
    return optionalVariant(danmakuCountText);
}
QVariant PlayableItem::likeCountTextForQml() const {
    return optionalVariant(likeCountText);
}
QVariant PlayableItem::coinCountTextForQml() const {
    return optionalVariant(coinCountText);
}
QVariant PlayableItem::favoriteCountTextForQml() const {
    return optionalVariant(favoriteCountText);
}
QVariant PlayableItem::shareCountTextForQml() const {
    return optionalVariant(shareCountText);
}
QVariant PlayableItem::replyCountForQml() const {
    return optionalVariant(replyCount);
}
QVariant PlayableItem::replyCountTextForQml() const {
    return optionalVariant(replyCountText);
}
QVariant PlayableItem::publishTimeTextForQml() const {
    return optionalVariant(publishTimeText);
}
QVariant PlayableItem::descriptionForQml() const {
    return optionalVariant(description);
}

} // namespace varnette::app
