#include "app/feature/favorites/domain/favorites_state.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace varnette::app {

namespace {

template <typename Record>
QString favoritesStateListText(const QList<Record>& records) {
    QStringList texts;
    for (const Record& record : records) {
        texts.append(record.toString());
    }
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

FavoriteCollection FavoritesState::likedCollection() const {
    for (const FavoriteCollection& collection : collections) {
        if (collection.isLikedCollection()) {
            return collection;
        }
    }
    return FavoriteCollection::liked();
}

QSet<QString> FavoritesState::likedItemIds() const {
    QSet<QString> ids;
    for (const FavoriteMembership& membership : memberships) {
        if (membership.collectionId == QLatin1String(FavoriteCollection::kLikedId)) {
            ids.insert(membership.itemId);
        }
    }
    return ids;
}

bool FavoritesState::isLiked(const PlayableItem& item) const {
    return isItemInCollection(QLatin1String(FavoriteCollection::kLikedId), item.stableId());
}

bool FavoritesState::isItemInCollection(const QString& collectionId, const QString& itemId) const {
    return std::any_of(memberships.begin(), memberships.end(), [&](const FavoriteMembership& m) {
        return m.collectionId == collectionId && m.itemId == itemId;
    });
}

bool FavoritesState::containsItemInCollection(const QString& collectionId,
                                              const PlayableItem& item) const {
    return isItemInCollection(collectionId, item.stableId());
}

bool FavoritesState::hasCollection(const QString& collectionId) const {
    return std::any_of(collections.begin(), collections.end(),
                       [&](const FavoriteCollection& c) { return c.id == collectionId; });
}

qsizetype FavoritesState::itemCountForCollection(const QString& collectionId) const {
    return std::count_if(memberships.begin(), memberships.end(), [&](const FavoriteMembership& m) {
        return m.collectionId == collectionId;
    });
}

QList<FavoriteEntry> FavoritesState::itemsForCollection(const QString& collectionId) const {
    QHash<QString, qsizetype> entryAt;
    entryAt.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        entryAt.insert(entries[i].itemId, i); // a later entry of the same id wins
    }
    QList<const FavoriteMembership*> held;
    for (const FavoriteMembership& membership : memberships) {
        if (membership.collectionId == collectionId) {
            held.append(&membership);
        }
    }
    // Stable, so equal times keep the store's key order.
    std::stable_sort(held.begin(), held.end(), [](const auto* left, const auto* right) {
        return left->addedAt.microsecondsSinceEpoch() > right->addedAt.microsecondsSinceEpoch();
    });
    QList<FavoriteEntry> items;
    items.reserve(held.size());
    for (const FavoriteMembership* membership : held) {
        const auto found = entryAt.constFind(membership->itemId);
        if (found != entryAt.constEnd()) {
            items.append(entries[*found]);
        }
    }
    return items;
}

QList<FavoriteCollection> FavoritesState::collectionsForItem(const PlayableItem& item) const {
    const QString itemId = item.stableId();
    QSet<QString> holding;
    for (const FavoriteMembership& membership : memberships) {
        if (membership.itemId == itemId) {
            holding.insert(membership.collectionId);
        }
    }
    QList<FavoriteCollection> result;
    for (const FavoriteCollection& collection : collections) {
        if (holding.contains(collection.id)) {
            result.append(collection);
        }
    }
    return result;
}

bool FavoritesState::isLikedVideoPage(qint64 aid, const QString& bvid) const {
    if (aid < 1 && bvid.isEmpty()) {
        return false;
    }
    const QSet<QString> liked = likedItemIds();
    return std::any_of(entries.begin(), entries.end(), [&](const FavoriteEntry& entry) {
        if (!liked.contains(entry.itemId) || entry.page != 1) {
            return false;
        }
        return bvid.isEmpty() ? entry.aid == aid : entry.bvid == bvid;
    });
}

QString FavoritesState::toString() const {
    return QStringLiteral("FavoritesState(collections: %1, entries: %2, memberships: %3)")
        .arg(favoritesStateListText(collections), favoritesStateListText(entries),
             favoritesStateListText(memberships));
}

} // namespace varnette::app
