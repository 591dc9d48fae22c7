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

// The position of the record of `key` in a list in key order, or where it belongs.
template <typename Record, typename KeyOf>
qsizetype favoritesKeyPosition(const QList<Record>& records, const QString& key, KeyOf keyOf) {
    const auto found =
        std::lower_bound(records.cbegin(), records.cend(), key,
                         [&](const Record& record, const QString& k) { return keyOf(record) < k; });
    return found - records.cbegin();
}

template <typename Record, typename KeyOf>
bool favoritesHasKeyAt(const QList<Record>& records, qsizetype at, const QString& key,
                       KeyOf keyOf) {
    return at < records.size() && keyOf(records[at]) == key;
}

template <typename Record, typename KeyOf>
bool favoritesPut(QList<Record>& records, Record record, KeyOf keyOf) {
    const qsizetype at = favoritesKeyPosition(records, keyOf(record), keyOf);
    if (!favoritesHasKeyAt(records, at, keyOf(record), keyOf)) {
        records.insert(at, std::move(record));
        return true;
    }
    if (records[at] == record) {
        return false;
    }
    records[at] = std::move(record);
    return true;
}

template <typename Record, typename KeyOf>
bool favoritesRemove(QList<Record>& records, const QString& key, KeyOf keyOf) {
    const qsizetype at = favoritesKeyPosition(records, key, keyOf);
    if (!favoritesHasKeyAt(records, at, key, keyOf)) {
        return false;
    }
    records.removeAt(at);
    return true;
}

const QString& entryKey(const FavoriteEntry& entry) {
    return entry.itemId;
}

const QString& membershipKey(const FavoriteMembership& membership) {
    return membership.id;
}

} // namespace

void sortFavoriteCollections(QList<FavoriteCollection>& collections) {
    std::sort(collections.begin(), collections.end(),
              [](const FavoriteCollection& left, const FavoriteCollection& right) {
                  if (left.isLikedCollection() != right.isLikedCollection()) {
                      return left.isLikedCollection();
                  }
                  const qint64 leftTime = left.updatedAt.microsecondsSinceEpoch();
                  const qint64 rightTime = right.updatedAt.microsecondsSinceEpoch();
                  return leftTime != rightTime ? leftTime > rightTime : left.id < right.id;
              });
}

bool FavoritesState::putCollection(FavoriteCollection collection) {
    const auto found =
        std::find_if(collections.begin(), collections.end(),
                     [&](const FavoriteCollection& c) { return c.id == collection.id; });
    if (found == collections.end()) {
        collections.append(std::move(collection));
    } else if (*found == collection) {
        return false;
    } else {
        *found = std::move(collection);
    }
    sortFavoriteCollections(collections);
    return true;
}

bool FavoritesState::putEntry(FavoriteEntry entry) {
    return favoritesPut(entries, std::move(entry), entryKey);
}

bool FavoritesState::removeEntry(const QString& itemId) {
    return favoritesRemove(entries, itemId, entryKey);
}

bool FavoritesState::putMembership(FavoriteMembership membership) {
    return favoritesPut(memberships, std::move(membership), membershipKey);
}

bool FavoritesState::removeMembership(const QString& membershipId) {
    return favoritesRemove(memberships, membershipId, membershipKey);
}

bool FavoritesState::removeCollection(const QString& collectionId) {
    const qsizetype before = collections.size() + memberships.size() + entries.size();
    collections.removeIf([&](const FavoriteCollection& c) { return c.id == collectionId; });
    memberships.removeIf(
        [&](const FavoriteMembership& m) { return m.collectionId == collectionId; });
    QSet<QString> held;
    for (const FavoriteMembership& membership : memberships) {
        held.insert(membership.itemId);
    }
    entries.removeIf([&](const FavoriteEntry& e) { return !held.contains(e.itemId); });
    return collections.size() + memberships.size() + entries.size() != before;
}

const FavoriteEntry* FavoritesState::findEntry(const QString& itemId) const {
    const qsizetype at = favoritesKeyPosition(entries, itemId, entryKey);
    return favoritesHasKeyAt(entries, at, itemId, entryKey) ? &entries[at] : nullptr;
}

bool FavoritesState::hasMembership(const QString& membershipId) const {
    const qsizetype at = favoritesKeyPosition(memberships, membershipId, membershipKey);
    return favoritesHasKeyAt(memberships, at, membershipId, membershipKey);
}

bool FavoritesState::isItemHeldBesides(const QString& itemId,
                                       const QString& exceptMembershipId) const {
    // A membership's key names its collection: one look-up per collection.
    return std::any_of(collections.begin(), collections.end(), [&](const FavoriteCollection& c) {
        const QString id = FavoriteMembership::membershipId(c.id, itemId);
        return id != exceptMembershipId && hasMembership(id);
    });
}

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
