#pragma once

#include "platform/json/json_value.h"
#include "platform/time/date_time.h"

#include <QString>
#include <optional>

namespace varnette::app {

// A favourites collection: the one system collection "liked" or a user's own. Stored in the
// box "favorite_collections" under its id.
struct FavoriteCollection {
    static constexpr auto kLikedId = "liked";

    QString id; // "liked", or "custom_" and the creation time in microseconds
    QString name;
    bool isSystem = false; // system collections are never renamed or deleted
    time::DateTime createdAt;
    time::DateTime updatedAt; // collections are listed by it, newest first

    // The system collection "我喜欢", created and updated at `now` (default: local now).
    static FavoriteCollection liked(std::optional<time::DateTime> now = std::nullopt);

    bool isLikedCollection() const { return id == QLatin1String(kLikedId); }

    // "FavoriteCollection(id: …, name: …, isSystem: …, createdAt: …, updatedAt: …)"
    QString toString() const;

    // The export form: the fields as keys, in field order. fromJson throws json::TypeError
    // for a missing or mistyped field, json::FormatError for a malformed date.
    json::Value toJson() const;
    static FavoriteCollection fromJson(const json::Value& value);

    friend bool operator==(const FavoriteCollection&, const FavoriteCollection&) = default;
};

} // namespace varnette::app
