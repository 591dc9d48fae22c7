#pragma once

#include "platform/json/json_value.h"
#include "platform/time/date_time.h"

#include <QString>

namespace varnette::app {

// One item in one collection. Stored in the box "favorite_memberships" under its id, which
// is made of both, so a collection holds an item at most once.
struct FavoriteMembership {
    QString id; // collectionId "::" itemId
    QString collectionId;
    QString itemId;
    time::DateTime addedAt; // a collection lists its items by it, newest first

    static QString membershipId(const QString& collectionId, const QString& itemId) {
        return collectionId + QStringLiteral("::") + itemId;
    }
    static FavoriteMembership create(const QString& collectionId, const QString& itemId,
                                     time::DateTime addedAt) {
        return {membershipId(collectionId, itemId), collectionId, itemId, addedAt};
    }

    // "FavoriteMembership(id: …, collectionId: …, itemId: …, addedAt: …)"
    QString toString() const;

    // The export form, as for FavoriteCollection.
    json::Value toJson() const;
    static FavoriteMembership fromJson(const json::Value& value);

    friend bool operator==(const FavoriteMembership&, const FavoriteMembership&) = default;
};

} // namespace varnette::app

// Every field moves as its bytes, so a like or an unlike in the middle of a long list of
// memberships moves the rest with one memmove instead of element by element.
Q_DECLARE_TYPEINFO(varnette::app::FavoriteMembership, Q_RELOCATABLE_TYPE);
