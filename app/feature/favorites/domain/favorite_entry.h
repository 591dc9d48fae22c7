#pragma once

#include "platform/json/json_value.h"
#include "platform/time/date_time.h"

#include <QString>
#include <optional>

namespace varnette::app {

struct PlayableItem;

// The stored copy of one favourited playable item, shared by every collection that holds
// it. Stored in the box "favorite_entries" under its item id.
struct FavoriteEntry {
    QString itemId; // the item's stable id
    qint64 aid = 0;
    QString bvid; // may be empty
    QString title;
    QString author;
    QString coverUrl;
    std::optional<qint64> cid;
    std::optional<int> page; // counted from 1
    std::optional<QString> pageTitle;
    std::optional<QString> durationText;
    time::DateTime createdAt;
    time::DateTime updatedAt;

    // The item's identity and data as stored at `now` (created and updated then).
    static FavoriteEntry fromPlayableItem(const PlayableItem& item, time::DateTime now);
    // An item with the stored fields and nothing else; its stable id is `itemId`.
    PlayableItem toPlayableItem() const;

    // "FavoriteEntry(itemId: …, …)" with every field in order; an absent one reads "null".
    QString toString() const;

    // The export form, as for FavoriteCollection; absent fields are written as null. "aid"
    // takes any number that fits 64 bits (cut toward zero), "cid" and "page" a number or null.
    json::Value toJson() const;
    static FavoriteEntry fromJson(const json::Value& value);

    friend bool operator==(const FavoriteEntry&, const FavoriteEntry&) = default;
};

} // namespace varnette::app

// Every field moves as its bytes, so a like or an unlike in the middle of a long list of
// entries moves the rest with one memmove instead of element by element.
Q_DECLARE_TYPEINFO(varnette::app::FavoriteEntry, Q_RELOCATABLE_TYPE);
