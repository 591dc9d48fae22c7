#pragma once

#include "platform/json/json_value.h"
#include "platform/time/date_time.h"

#include <QString>
#include <QStringView>
#include <utility>

namespace varnette::app {

// One item in one collection. Stored in the box "favorite_memberships" under its id, which
// is made of both, so a collection holds an item at most once. The views read the texts in
// place, for the loops over every membership.
class FavoriteMembership {
public:
    FavoriteMembership() = default;
    FavoriteMembership(QString id, QString collectionId, QString itemId, time::DateTime addedAt)
        : m_id(std::move(id))
        , m_collectionId(std::move(collectionId))
        , m_itemId(std::move(itemId))
        , m_addedAt(addedAt) {}

    QString id() const { return m_id; } // collectionId "::" itemId
    QString collectionId() const { return m_collectionId; }
    QString itemId() const { return m_itemId; }
    QStringView idView() const { return m_id; }
    QStringView collectionIdView() const { return m_collectionId; }
    QStringView itemIdView() const { return m_itemId; }
    time::DateTime addedAt() const { return m_addedAt; } // a collection lists by it, newest first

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

private:
    QString m_id;
    QString m_collectionId;
    QString m_itemId;
    time::DateTime m_addedAt;
};

} // namespace varnette::app

// Every field moves as its bytes, so a like or an unlike in the middle of a long list of
// memberships moves the rest with one memmove instead of element by element.
Q_DECLARE_TYPEINFO(varnette::app::FavoriteMembership, Q_RELOCATABLE_TYPE);
