#include "app/feature/setting/data/transfer_merge.h"

#include <algorithm>

namespace varnette::app {

namespace {

template <typename Record>
void putOrdered(QStringList& order, QHash<QString, Record>& map, const QString& key,
                const Record& record) {
    if (!map.contains(key)) {
        order.append(key);
    }
    map.insert(key, record);
}

// The file's time of the item in the source collection; now when it has none.
time::DateTime importedAddedAt(const FavoritesState& imported, const QString& sourceCollectionId,
                               const QString& itemId, const time::DateTime& now) {
    const QString id = FavoriteMembership::membershipId(sourceCollectionId, itemId);
    for (const FavoriteMembership& membership : imported.memberships) {
        if (membership.id == id) {
            return membership.addedAt;
        }
    }
    return now;
}

// The entry rule and the membership rule for one item of the file.
void upsertImportedItem(MutableFavorites& working, const FavoriteEntry& entry,
                        const QString& targetCollectionId, const time::DateTime& addedAt) {
    const FavoriteEntry* present = working.entry(entry.itemId);
    if (!present ||
        entry.updatedAt.microsecondsSinceEpoch() > present->updatedAt.microsecondsSinceEpoch()) {
        working.putEntry(entry);
    }
    const FavoriteMembership membership =
        FavoriteMembership::create(targetCollectionId, entry.itemId, addedAt);
    const FavoriteMembership* existing = working.membership(membership.id);
    if (!existing ||
        addedAt.microsecondsSinceEpoch() > existing->addedAt.microsecondsSinceEpoch()) {
        working.putMembership(membership);
    }
}

QString newImportedCollectionId(const MutableFavorites& working, const time::DateTime& now) {
    qint64 micros = now.microsecondsSinceEpoch();
    while (working.hasCollectionId(QStringLiteral("custom_") + QString::number(micros))) {
        ++micros;
    }
    return QStringLiteral("custom_") + QString::number(micros);
}

} // namespace

MutableFavorites MutableFavorites::fromState(const FavoritesState& state) {
    MutableFavorites working;
    for (const auto& collection : state.collections) {
        working.putCollection(collection);
    }
    for (const auto& entry : state.entries) {
        working.putEntry(entry);
    }
    for (const auto& membership : state.memberships) {
        working.putMembership(membership);
    }
    return working;
}

FavoritesState MutableFavorites::toState(const std::function<time::DateTime()>& nowLocal) const {
    FavoritesState state;
    QList<FavoriteCollection> others;
    std::optional<FavoriteCollection> liked;
    for (const QString& id : m_collectionOrder) {
        const FavoriteCollection& collection = m_collections[id];
        if (collection.isLikedCollection()) {
            liked = collection;
        } else {
            others.append(collection);
        }
    }
    std::stable_sort(others.begin(), others.end(), [](const auto& left, const auto& right) {
        return left.updatedAt.microsecondsSinceEpoch() > right.updatedAt.microsecondsSinceEpoch();
    });
    state.collections.append(liked ? *liked : FavoriteCollection::liked(nowLocal()));
    state.collections.append(others);
    QSet<QString> named;
    for (const QString& id : m_membershipOrder) {
        state.memberships.append(m_memberships[id]);
        named.insert(m_memberships[id].itemId);
    }
    for (const QString& itemId : m_entryOrder) {
        if (named.contains(itemId)) {
            state.entries.append(m_entries[itemId]);
        }
    }
    return state;
}

const FavoriteEntry* MutableFavorites::entry(const QString& itemId) const {
    const auto it = m_entries.constFind(itemId);
    return it == m_entries.constEnd() ? nullptr : &*it;
}

const FavoriteMembership* MutableFavorites::membership(const QString& id) const {
    const auto it = m_memberships.constFind(id);
    return it == m_memberships.constEnd() ? nullptr : &*it;
}

void MutableFavorites::putCollection(const FavoriteCollection& collection) {
    putOrdered(m_collectionOrder, m_collections, collection.id, collection);
}

void MutableFavorites::putEntry(const FavoriteEntry& entry) {
    putOrdered(m_entryOrder, m_entries, entry.itemId, entry);
}

void MutableFavorites::putMembership(const FavoriteMembership& membership) {
    putOrdered(m_membershipOrder, m_memberships, membership.id, membership);
}

const FavoriteCollection* MutableFavorites::findCustomCollectionByName(const QString& name) const {
    // constFind: the const operator[] answers a copy, whose address would dangle.
    for (const QString& id : m_collectionOrder) {
        const auto it = m_collections.constFind(id);
        if (it != m_collections.constEnd() && !it->isLikedCollection() &&
            it->name.trimmed() == name) {
            return &*it;
        }
    }
    return nullptr;
}

QString MutableFavorites::makeUniqueCollectionName(const QString& name) const {
    const QString base = name.trimmed();
    if (!findCustomCollectionByName(base)) {
        return base;
    }
    QString candidate = base + QStringLiteral("（导入）");
    for (int number = 2; findCustomCollectionByName(candidate); ++number) {
        candidate =
            base + QStringLiteral("（导入 ") + QString::number(number) + QStringLiteral("）");
    }
    return candidate;
}

FavoritesState applyTransferImport(const FavoritesState& current, const FavoritesState& imported,
                                   const TransferMergeChoices& choices,
                                   const std::function<time::DateTime()>& nowLocal) {
    MutableFavorites working = MutableFavorites::fromState(current);
    const QString likedId = QString::fromLatin1(FavoriteCollection::kLikedId);
    if (choices.importLikedCollection) {
        const time::DateTime now = nowLocal();
        for (const FavoriteEntry& entry : imported.itemsForCollection(likedId)) {
            upsertImportedItem(working, entry, likedId,
                               importedAddedAt(imported, likedId, entry.itemId, now));
        }
        FavoriteCollection liked = current.hasCollection(likedId) ? current.likedCollection()
                                                                  : FavoriteCollection::liked(now);
        liked.updatedAt = now;
        working.putCollection(liked);
    }
    for (const FavoriteCollection& source : imported.collections) {
        if (source.isLikedCollection() || !choices.selectedCollectionIds.contains(source.id)) {
            continue;
        }
        const time::DateTime now = nowLocal();
        FavoriteCollection collection = source;
        collection.name = working.makeUniqueCollectionName(source.name);
        collection.id = newImportedCollectionId(working, now);
        collection.isSystem = false;
        working.putCollection(collection);
        for (const FavoriteEntry& entry : imported.itemsForCollection(source.id)) {
            upsertImportedItem(working, entry, collection.id,
                               importedAddedAt(imported, source.id, entry.itemId, now));
        }
    }
    return working.toState(nowLocal);
}

} // namespace varnette::app
