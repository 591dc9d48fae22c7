/*
 * Translates a queue entry to numbered storage fields and back. The two methods mirror each other:
 * the number a value is written under is the number it is read from, so a change to one needs the
 * same change in the other. Entries already stored depend on these numbers too, which makes
 * renumbering a change of the stored form.
 */
#include "app/feature/player/data/persisted_playable_item_adapter.h"

namespace varnette::app {

// The first five fields always carry a value, even an empty text or a zero aid. The rest are
// written as null when absent, so absent and empty stay distinct: a missing description is null,
// an empty one is a text of length zero.
QList<BoxField> PersistedPlayableItemAdapter::fieldsOf(const PersistedPlayableItem& r) const {
    return {
        {0, QStringLiteral("aid"), BoxValue::integer(r.aid)},
        {1, QStringLiteral("bvid"), BoxValue::text(r.bvid)},
        {2, QStringLiteral("title"), BoxValue::text(r.title)},
        {3, QStringLiteral("author"), BoxValue::text(r.author)},
        {4, QStringLiteral("coverUrl"), BoxValue::text(r.coverUrl)},
        {5, QStringLiteral("cid"), integerOrNull(r.cid)},
        {6, QStringLiteral("page"), integerOrNull(r.page)},
        {7, QStringLiteral("pageTitle"), textOrNull(r.pageTitle)},
        {8, QStringLiteral("durationText"), textOrNull(r.durationText)},
        {9, QStringLiteral("playCountText"), textOrNull(r.playCountText)},
        {10, QStringLiteral("danmakuCountText"), textOrNull(r.danmakuCountText)},
        {11, QStringLiteral("likeCountText"), textOrNull(r.likeCountText)},
        {12, QStringLiteral("coinCountText"), textOrNull(r.coinCountText)},
        {13, QStringLiteral("favoriteCountText"), textOrNull(r.favoriteCountText)},
        {14, QStringLiteral("shareCountText"), textOrNull(r.shareCountText)},
        {15, QStringLiteral("replyCountText"), textOrNull(r.replyCountText)},
        {16, QStringLiteral("publishTimeText"), textOrNull(r.publishTimeText)},
        {17, QStringLiteral("description"), textOrNull(r.description)},
        {18, QStringLiteral("replyCount"), integerOrNull(r.replyCount)},
    };
}

// Fields that are plain members go through the require calls, and the std::optional ones through
// the optional calls, which lets absence survive a round trip.
PersistedPlayableItem PersistedPlayableItemAdapter::fromFields(const BoxFieldTable& f) const {
    PersistedPlayableItem item;
    item.aid = f.requireInteger(0, "aid");
    item.bvid = f.requireText(1, "bvid");
    item.title = f.requireText(2, "title");
    item.author = f.requireText(3, "author");
    item.coverUrl = f.requireText(4, "coverUrl");
    item.cid = f.optionalInteger(5, "cid");
    // The member is an int while cid is 64 bits wide, hence the narrower read here and for
    // replyCount.
    item.page = f.optionalInt32(6, "page");
    item.pageTitle = f.optionalText(7, "pageTitle");
    item.durationText = f.optionalText(8, "durationText");
    item.playCountText = f.optionalText(9, "playCountText");
    item.danmakuCountText = f.optionalText(10, "danmakuCountText");
    item.likeCountText = f.optionalText(11, "likeCountText");
    item.coinCountText = f.optionalText(12, "coinCountText");
    item.favoriteCountText = f.optionalText(13, "favoriteCountText");
    item.shareCountText = f.optionalText(14, "shareCountText");
    item.replyCountText = f.optionalText(15, "replyCountText");
    item.publishTimeText = f.optionalText(16, "publishTimeText");
    item.description = f.optionalText(17, "description");
    // Number 18 although the struct declares it before replyCountText; counting by declaration
    // would give 15, which holds that text.
    item.replyCount = f.optionalInt32(18, "replyCount");
    return item;
}

} // namespace varnette::app
