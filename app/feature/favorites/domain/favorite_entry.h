#pragma once

#include "platform/time/date_time.h"

#include <QString>
#include <optional>

namespace varnette::app {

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

    // "FavoriteEntry(itemId: …, …)" with every field in order; an absent one reads "null".
    QString toString() const;

    friend bool operator==(const FavoriteEntry&, const FavoriteEntry&) = default;
};

} // namespace varnette::app
