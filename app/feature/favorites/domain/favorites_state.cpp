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

struct FavoritesState::Index {
    // What the index was made of: lists replaced or resized since need a new one.
    const void* collectionsData = nullptr;
    qsizetype collectionsSize = 0;
    const void* entriesData = nullptr;
    qsizetype entriesSize = 0;
    const void* membershipsData = nullptr;
    qsizetype membershipsSize = 0;

    qsizetype likedAt = -1;
    QSet<QString> collectionIds;
    QSet<QString> membershipKeys;      // collection id, "::", item id
    QHash<QString, qsizetype> entryAt; // a later entry of the same id wins
    QHash<QString, QList<qsizetype>> membershipsOfCollection;
    QHash<QString, QSet<QString>> collectionsOfItem;
    QSet<QString> likedItemIds;
    // Liked entries of a first page, by bvid and by aid.
    QSet<QString> likedFirstPageBvids;
    QSet<qint64> likedFirstPageAids;

    bool describes(const FavoritesState& state) const {
        return collectionsData == state.collections.constData() &&
               collectionsSize == state.collections.size() &&
               entriesData == state.entries.constData() && entriesSize == state.entries.size() &&
               membershipsData == state.memberships.constData() &&
               membershipsSize == state.memberships.size();
    }
};

const FavoritesState::Index& FavoritesState::index() const {
    if (m_index && m_index->describes(*this)) {
        return *m_index;
    }
    auto made = std::make_shared<Index>();
    made->collectionsData = collections.constData();
    made->collectionsSize = collections.size();
    made->entriesData = entries.constData();
    made->entriesSize = entries.size();
    made->membershipsData = memberships.constData();
    made->membershipsSize = memberships.size();
    const QString liked = QLatin1String(FavoriteCollection::kLikedId);
    for (qsizetype i = 0; i < collections.size(); ++i) {
        made->collectionIds.insert(collections[i].id);
        if (made->likedAt < 0 && collections[i].isLikedCollection()) {
            made->likedAt = i;
        }
    }
    made->entryAt.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        made->entryAt.insert(entries[i].itemId, i);
    }
    made->membershipKeys.reserve(memberships.size());
    for (qsizetype i = 0; i < memberships.size(); ++i) {
        const FavoriteMembership& membership = memberships[i];
        made->membershipKeys.insert(membership.collectionId + QStringLiteral("::") +
                                    membership.itemId);
        made->membershipsOfCollection[membership.collectionId].append(i);
        made->collectionsOfItem[membership.itemId].insert(membership.collectionId);
        if (membership.collectionId == liked) {
            made->likedItemIds.insert(membership.itemId);
        }
    }
    for (const QString& itemId : std::as_const(made->likedItemIds)) {
        const auto found = made->entryAt.constFind(itemId);
        if (found == made->entryAt.constEnd()) {
            continue;
        }
        const FavoriteEntry& entry = entries[*found];
        if (entry.page == 1) {
            made->likedFirstPageBvids.insert(entry.bvid);
            made->likedFirstPageAids.insert(entry.aid);
        }
    }
    m_index = std::move(made);
    return *m_index;
}

FavoriteCollection FavoritesState::likedCollection() const {
    const qsizetype at = index().likedAt;
    return at >= 0 ? collections[at] : FavoriteCollection::liked();
}

QSet<QString> FavoritesState::likedItemIds() const {
    return index().likedItemIds;
}

bool FavoritesState::isLiked(const PlayableItem& item) const {
    return isItemInCollection(QLatin1String(FavoriteCollection::kLikedId), item.stableId());
}

bool FavoritesState::isItemInCollection(const QString& collectionId, const QString& itemId) const {
    return index().membershipKeys.contains(collectionId + QStringLiteral("::") + itemId);
}

bool FavoritesState::containsItemInCollection(const QString& collectionId,
                                              const PlayableItem& item) const {
    return isItemInCollection(collectionId, item.stableId());
}

bool FavoritesState::hasCollection(const QString& collectionId) const {
    return index().collectionIds.contains(collectionId);
}

qsizetype FavoritesState::itemCountForCollection(const QString& collectionId) const {
    return index().membershipsOfCollection.value(collectionId).size();
}

QList<FavoriteEntry> FavoritesState::itemsForCollection(const QString& collectionId) const {
    const Index& indexed = index();
    QList<const FavoriteMembership*> held;
    for (const qsizetype at : indexed.membershipsOfCollection.value(collectionId)) {
        held.append(&memberships[at]);
    }
    // Stable, so equal times keep the store's key order.
    std::stable_sort(held.begin(), held.end(), [](const auto* left, const auto* right) {
        return left->addedAt.microsecondsSinceEpoch() > right->addedAt.microsecondsSinceEpoch();
    });
    QList<FavoriteEntry> items;
    items.reserve(held.size());
    for (const FavoriteMembership* membership : held) {
        const auto found = indexed.entryAt.constFind(membership->itemId);
        if (found != indexed.entryAt.constEnd()) {
            items.append(entries[*found]);
        }
    }
    return items;
}

QList<FavoriteCollection> FavoritesState::collectionsForItem(const PlayableItem& item) const {
    const QSet<QString> holding = index().collectionsOfItem.value(item.stableId());
    QList<FavoriteCollection> result;
    if (holding.isEmpty()) {
        return result;
    }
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
    return bvid.isEmpty() ? index().likedFirstPageAids.contains(aid)
                          : index().likedFirstPageBvids.contains(bvid);
}

QString FavoritesState::toString() const {
    return QStringLiteral("FavoritesState(collections: %1, entries: %2, memberships: %3)")
        .arg(favoritesStateListText(collections), favoritesStateListText(entries),
             favoritesStateListText(memberships));
}

} // namespace varnette::app
