#pragma once

#include "app/feature/favorites/domain/favorite_collection.h"
#include "app/feature/favorites/domain/favorite_entry.h"
#include "app/feature/favorites/domain/favorite_membership.h"
#include "app/feature/player/domain/playable_item.h"

#include <QList>
#include <QSet>
#include <QString>

namespace varnette::app {

// All favourites at one moment: collections ("liked" first, then the most recently updated
// first), entries and memberships in the store's key order. Every query is computed from the
// lists on each call. A membership whose entry is missing is counted but never listed.
struct FavoritesState {
    QList<FavoriteCollection> collections;
    QList<FavoriteEntry> entries;
    QList<FavoriteMembership> memberships;

    // The stored "liked" collection, or a fresh one (now) that is not stored.
    FavoriteCollection likedCollection() const;
    QSet<QString> likedItemIds() const;
    bool isLiked(const PlayableItem& item) const;
    bool isItemInCollection(const QString& collectionId, const QString& itemId) const;
    bool containsItemInCollection(const QString& collectionId, const PlayableItem& item) const;
    bool hasCollection(const QString& collectionId) const;
    // Counts memberships, including those whose entry is missing.
    qsizetype itemCountForCollection(const QString& collectionId) const;
    // The entries of the collection, most recently added first.
    QList<FavoriteEntry> itemsForCollection(const QString& collectionId) const;
    // The collections holding the item, in the state's collection order.
    QList<FavoriteCollection> collectionsForItem(const PlayableItem& item) const;
    // Whether the first page of the video is liked: matched by bvid, or by aid without one.
    bool isLikedVideoPage(qint64 aid, const QString& bvid) const;

    // Edits in place that keep those orders, for a state whose lists are in them (a loaded
    // one). Each answers whether it changed anything; a put replaces the record of its key.
    bool putCollection(FavoriteCollection collection);
    bool putEntry(FavoriteEntry entry);
    bool removeEntry(const QString& itemId);
    bool putMembership(FavoriteMembership membership);
    bool removeMembership(const QString& membershipId);
    // The collection, its memberships and the entries that no other collection holds.
    bool removeCollection(const QString& collectionId);
    // Lookups by key in such a state.
    const FavoriteEntry* findEntry(const QString& itemId) const;
    bool hasMembership(const QString& membershipId) const;
    // Whether a collection's membership other than `exceptMembershipId` holds the item.
    bool isItemHeldBesides(const QString& itemId, const QString& exceptMembershipId) const;

    // "FavoritesState(collections: […], entries: […], memberships: […])"
    QString toString() const;

    friend bool operator==(const FavoritesState&, const FavoritesState&) = default;
};

// Puts collections in the state's order: "liked" first, then the most recently updated, equal
// times by id (the store's key order).
void sortFavoriteCollections(QList<FavoriteCollection>& collections);

} // namespace varnette::app
