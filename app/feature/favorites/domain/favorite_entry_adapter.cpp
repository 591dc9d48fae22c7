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
    FavoriteEntry entry;
    entry.setItemId(fields.requireText(0, "itemId"));
    entry.setAid(fields.requireInteger(1, "aid"));
    entry.setBvid(fields.requireText(2, "bvid"));
    entry.setTitle(fields.requireText(3, "title"));
    entry.setAuthor(fields.requireText(4, "author"));
    entry.setCoverUrl(fields.requireText(5, "coverUrl"));
    entry.setDurationText(fields.optionalText(6, "durationText"));
    entry.setCreatedAt(fields.requireDateTime(7, "createdAt"));
    entry.setUpdatedAt(fields.requireDateTime(8, "updatedAt"));
    entry.setCid(fields.optionalInteger(9, "cid"));
    entry.setPage(fields.optionalInt32(10, "page"));
    entry.setPageTitle(fields.optionalText(11, "pageTitle"));
    return entry;
}

} // namespace varnette::app
