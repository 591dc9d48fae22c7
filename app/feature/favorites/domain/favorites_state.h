#pragma once

#include "app/feature/favorites/domain/favorite_collection.h"
#include "app/feature/favorites/domain/favorite_entry.h"
#include "app/feature/favorites/domain/favorite_membership.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>
#include <vector>

namespace varnette::app {

struct PlayableItem;

// What the last edit in place of a state touched, so that a follower that saw the state right
// before it can update by it alone instead of reading every entry again. A state loaded or
// replaced whole starts a new series.
struct FavoritesChange {
    quint64 series = 0;       // 0: none
    quint64 serial = 0;       // edits in the series
    QStringList itemIds;      // whose entry or one of whose memberships changed, in edit order
    bool collections = false; // whether a collection was put

    static FavoritesChange newSeries();
    // Whether this change is the edit right after the one `seen` describes.
    bool follows(const FavoritesChange& seen) const {
        return series != 0 && series == seen.series && serial == seen.serial + 1;
    }
};

// All favourites at one moment: collections ("liked" first, then the most recently updated
// first), entries and memberships in the store's key order. The queries find records by key
// in those orders (a membership's id starts with its collection's, so each collection's
// memberships stand together). A membership whose entry is missing is counted but never listed.
struct FavoritesState {
    QList<FavoriteCollection> collections;
    QList<FavoriteEntry> entries;
    QList<FavoriteMembership> memberships;
    // Not part of the value: two states of the same records are equal.
    FavoritesChange change;

    // The stored "liked" collection, or a fresh one (now) that is not stored.
    FavoriteCollection likedCollection() const;
    QSet<QString> likedItemIds() const;
    bool isLiked(const PlayableItem& item) const;
    bool isItemInCollection(const QString& collectionId, const QString& itemId) const;
    bool containsItemInCollection(const QString& collectionId, const PlayableItem& item) const;
    bool hasCollection(const QString& collectionId) const;
    // Counts memberships, including those whose entry is missing.
    qsizetype itemCountForCollection(const QString& collectionId) const;
    // The first of itemsForCollection, found without listing them; null when it is empty.
    const FavoriteEntry* latestItemInCollection(const QString& collectionId) const;
    // The entries of the collection, most recently added first.
    QList<FavoriteEntry> itemsForCollection(const QString& collectionId) const;
    // Their item ids, in that order, without a copy of the entries.
    QStringList itemIdsForCollection(const QString& collectionId) const;
    // The memberships of the collection: [first, second) of `memberships`, in item id order.
    std::pair<qsizetype, qsizetype> membershipRange(const QString& collectionId) const;
    // The collections holding the item, in the state's collection order.
    QList<FavoriteCollection> collectionsForItem(const PlayableItem& item) const;
    // Whether the first page of the video is liked: matched by bvid, or by aid without one.
    bool isLikedVideoPage(qint64 aid, const QString& bvid) const;

    // Edits in place that keep those orders, for a state whose lists are in them (a loaded
    // one). Each answers whether it changed anything and notes what in `change`; a put
    // replaces the record of its key. beginEdit starts the change of the next edits.
    void beginEdit();
    bool putCollection(FavoriteCollection collection);
    bool putEntry(FavoriteEntry entry);
    bool removeEntry(const QString& itemId);
    bool putMembership(FavoriteMembership membership);
    bool removeMembership(const QString& membershipId);
    // The collection, its memberships and the entries that no other collection holds.
    bool removeCollection(const QString& collectionId);
    // Lookups by key in such a state.
    const FavoriteEntry* findEntry(QStringView itemId) const;
    const FavoriteMembership* findMembership(const QString& membershipId) const;
    bool hasMembership(const QString& membershipId) const { return findMembership(membershipId); }
    // Whether a collection's membership other than `exceptMembershipId` holds the item.
    bool isItemHeldBesides(const QString& itemId, const QString& exceptMembershipId) const;

    // "FavoritesState(collections: […], entries: […], memberships: […])"
    QString toString() const;

    friend bool operator==(const FavoritesState& left, const FavoritesState& right) {
        return left.collections == right.collections && left.entries == right.entries &&
               left.memberships == right.memberships;
    }

private:
    // The entries the collection holds, most recently added first.
    std::vector<const FavoriteEntry*> heldEntriesNewestFirst(const QString& collectionId) const;
};

// Puts collections in the state's order: "liked" first, then the most recently updated, equal
// times by id (the store's key order).
void sortFavoriteCollections(QList<FavoriteCollection>& collections);

} // namespace varnette::app
