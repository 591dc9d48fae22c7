/*
 * Converts a favourite entry to twelve numbered box fields and back. Writing goes through the
 * entry's accessors, so the record holds the full bvid and cover address: the packed layout and
 * the folder number, which depends on the order folders were seen in this process, stay out of
 * storage. Reading collects the texts first and packs them at the end.
 */
#include "app/feature/favorites/domain/favorite_entry_adapter.h"

namespace varnette::app {

QList<BoxField> FavoriteEntryAdapter::fieldsOf(const FavoriteEntry& record) const {
    return {
        {0, QStringLiteral("itemId"), BoxValue::text(record.itemId())},
        {1, QStringLiteral("aid"), BoxValue::integer(record.aid())},
        {2, QStringLiteral("bvid"), BoxValue::text(record.bvid())},
        {3, QStringLiteral("title"), BoxValue::text(record.title())},
        {4, QStringLiteral("author"), BoxValue::text(record.author())},
        {5, QStringLiteral("coverUrl"), BoxValue::text(record.coverUrl())},
        {6, QStringLiteral("durationText"), textOrNull(record.durationText())},
        {7, QStringLiteral("createdAt"), BoxValue::dateTime(record.createdAt())},
        {8, QStringLiteral("updatedAt"), BoxValue::dateTime(record.updatedAt())},
        {9, QStringLiteral("cid"), integerOrNull(record.cid())},
        {10, QStringLiteral("page"), integerOrNull(record.page())},
        {11, QStringLiteral("pageTitle"), textOrNull(record.pageTitle())},
    };
}

FavoriteEntry FavoriteEntryAdapter::fromFields(const BoxFieldTable& fields) const {
    // In field order, so that the first bad field is the one reported; the texts are packed
    // once.
    FavoriteEntry entry;
    // Must precede setTexts, which leaves out the bvid when this id contains it.
    entry.setItemId(fields.requireText(0, "itemId"));
    entry.setAid(fields.requireInteger(1, "aid"));
    FavoriteEntryTexts texts;
    texts.bvid = fields.requireText(2, "bvid");
    texts.title = fields.requireText(3, "title");
    texts.author = fields.requireText(4, "author");
    texts.coverUrl = fields.requireText(5, "coverUrl");
    texts.durationText = fields.optionalText(6, "durationText");
    entry.setCreatedAt(fields.requireDateTime(7, "createdAt"));
    entry.setUpdatedAt(fields.requireDateTime(8, "updatedAt"));
    entry.setCid(fields.optionalInteger(9, "cid"));
    entry.setPage(fields.optionalInt32(10, "page"));
    texts.pageTitle = fields.optionalText(11, "pageTitle");
    // The page title has number 11 while the other texts end at 6, so packing waits until the last
    // field is read.
    entry.setTexts(texts);
    return entry;
}

} // namespace varnette::app
