#pragma once

#include "platform/json/json_value.h"
#include "platform/time/date_time.h"

#include <QString>
#include <QStringView>

namespace varnette::app {

// One item in one collection. Stored in the box "favorite_memberships" under its id, which
// is made of both, so a collection holds an item at most once. A library holds one per liked
// item, so it keeps one text: its id, whose characters the box's key shares, and reads the
// collection's and the item's ids in it. A record whose id is not made of them (none that
// this program writes) keeps the three texts one after the other. The views read the texts in
// place, for the loops over every membership.
class FavoriteMembership {
public:
    FavoriteMembership() = default;
    FavoriteMembership(const QString& id, const QString& collectionId, const QString& itemId,
                       time::DateTime addedAt);

    QString id() const; // collectionId "::" itemId
    QString collectionId() const { return collectionIdView().toString(); }
    QString itemId() const { return itemIdView().toString(); }
    QStringView idView() const;
    QStringView collectionIdView() const;
    QStringView itemIdView() const;
    time::DateTime addedAt() const; // a collection lists its items by it, newest first

    // Takes the characters of `key` as the id when they are the same, so that the box's key
    // and the record hold one text.
    void shareId(const QString& key);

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
    enum Flag : quint8 {
        kAddedUtc = 1,
        // m_text holds where the collection id ends (two characters of 16 bits), then the
        // id, the collection id and the item id; m_split is where the id ends.
        kApart = 2,
    };
    static constexpr qsizetype kApartHeader = 2;

    quint32 collectionEnd() const;

    QString m_text;
    qint64 m_addedAt = 0; // microseconds since the epoch
    quint32 m_split = 0;  // where the collection id ends in the id, or (apart) where the id does
    quint8 m_flags = kAddedUtc;
};

} // namespace varnette::app

// Every field moves as its bytes, so a like or an unlike in the middle of a long list of
// memberships moves the rest with one memmove instead of element by element.
Q_DECLARE_TYPEINFO(varnette::app::FavoriteMembership, Q_RELOCATABLE_TYPE);
