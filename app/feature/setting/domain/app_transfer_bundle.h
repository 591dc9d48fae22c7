#pragma once

#include "app/feature/favorites/domain/favorite_collection.h"
#include "app/feature/favorites/domain/favorite_entry.h"
#include "app/feature/favorites/domain/favorite_membership.h"
#include "platform/json/json_value.h"
#include "platform/time/date_time.h"

#include <QList>
#include <QString>
#include <utility>
#include <vector>

namespace varnette::app {

// The favourites part of a transfer file, and on its own the whole of an older file.
struct FavoritesTransferBundle {
    static constexpr int kSchemaVersion = 1;

    int schemaVersion = kSchemaVersion;
    time::DateTime exportedAt; // UTC
    QList<FavoriteCollection> collections;
    QList<FavoriteEntry> entries;
    QList<FavoriteMembership> memberships;

    // Keys "schemaVersion", "exportedAt", "collections", "entries", "memberships".
    json::Value toJson() const;
    // A missing "schemaVersion" reads as 1, missing arrays as empty ones; a field of another
    // type is a json::TypeError, a date that is not ISO-8601 a json::FormatError.
    static FavoritesTransferBundle fromJson(const json::Value& value);

    QString toString() const;
    friend bool operator==(const FavoritesTransferBundle&,
                           const FavoritesTransferBundle&) = default;
};

// The six transferred settings as key and text, in the file's order.
using TransferSettings = std::vector<std::pair<QString, QString>>;

// A whole transfer file: the favourites and the six transferred settings.
struct AppTransferBundle {
    static constexpr int kSchemaVersion = 2;

    int schemaVersion = kSchemaVersion;
    time::DateTime exportedAt; // UTC
    FavoritesTransferBundle favorites;
    TransferSettings settings;

    // Keys "schemaVersion", "exportedAt", "favorites", "settings".
    json::Value toJson() const;
    // A missing "schemaVersion" reads as 2 and missing "settings" as none; every setting must
    // be text.
    static AppTransferBundle fromJson(const json::Value& value);

    QString toString() const;
    friend bool operator==(const AppTransferBundle&, const AppTransferBundle&) = default;
};

} // namespace varnette::app
