/*
 * Merges the chosen parts of an imported file into a working copy of the current favourites and
 * returns a new state; neither input is changed. The file is indexed once, then "liked" is merged
 * in place and each selected collection is added under a new id and a free name. Both paths put
 * their items through the same rule, keyed by item id, so collections share one entry per item.
 * Turning the copy back into a state sets the collection order and drops entries without a
 * membership.
 */
#include "app/feature/setting/data/transfer_merge.h"

#include <algorithm>
#include <limits>

namespace varnette::app {

namespace {

template <typename Record>
void putOrdered(QStringList& order, QHash<QString, Record>& map, const QString& key,
                const Record& record) {
    // A replaced record keeps its place, and the list and the map hold the same keys; toState
    // relies on this when it looks up each listed key.
    if (!map.contains(key)) {
        order.append(key);
    }
    map.insert(key, record);
}

// The cleaned file read once for the merge: each collection's items in the order of
// FavoritesState::itemsForCollection, and each membership's time by its id, so the merge costs
// no more than a sort of every collection's memberships.
class ImportedFavorites {
public:
    // Keeps a reference to the state and pointers into its membership list, so `imported` must
    // outlive this object and stay unchanged.
    explicit ImportedFavorites(const FavoritesState& imported)
        : m_imported(imported) {
        m_entryAt.reserve(imported.entries.size());
        for (qsizetype i = 0; i < imported.entries.size(); ++i) {
            m_entryAt.insert(imported.entries[i].itemId(), i); // a later entry of the same id wins
        }
        m_addedAt.reserve(imported.memberships.size());
        for (const FavoriteMembership& membership : imported.memberships) {
            m_byCollection[membership.collectionId()].append(&membership);
            if (!m_addedAt.contains(membership.id())) { // the first one counts
                m_addedAt.insert(membership.id(), membership.addedAt());
            }
        }
    }

    // Newest membership first; equal times keep the file's order.
    QList<FavoriteEntry> itemsForCollection(const QString& collectionId) const {
        // This is a copy, so sorting leaves the index alone; an unknown collection gives an empty
        // list. Memberships A at 10, B at 30 and C at 30 come out as B, C, A.
        QList<const FavoriteMembership*> held = m_byCollection.value(collectionId);
        std::stable_sort(held.begin(), held.end(), [](const auto* left, const auto* right) {
            return left->addedAt().microsecondsSinceEpoch() >
                   right->addedAt().microsecondsSinceEpoch();
        });
        QList<FavoriteEntry> items;
        items.reserve(held.size());
        for (const FavoriteMembership* membership : held) {
            const auto found = m_entryAt.constFind(membership->itemId());
            // A membership whose entry is not in the file is passed over.
            if (found != m_entryAt.constEnd()) {
                items.append(m_imported.entries[*found]);
            }
        }
        return items;
    }

    // The file's time of the item in the source collection; now when it has none.
    time::DateTime addedAt(const QString& sourceCollectionId, const QString& itemId,
                           const time::DateTime& now) const {
        // Looked up under the file's own collection id, since the item may be going into a
        // collection whose id was made during this import.
        const auto found =
            m_addedAt.constFind(FavoriteMembership::membershipId(sourceCollectionId, itemId));
        return found == m_addedAt.constEnd() ? now : *found;
    }

private:
    const FavoritesState& m_imported;
    QHash<QString, qsizetype> m_entryAt;
    QHash<QString, QList<const FavoriteMembership*>> m_byCollection;
    QHash<QString, time::DateTime> m_addedAt;
};

// The entry rule and the membership rule for one item of the file.
void upsertImportedItem(MutableFavorites& working, const FavoriteEntry& entry,
                        const QString& targetCollectionId, const time::DateTime& addedAt) {
    // The two rules decide separately, and a tie keeps what is present. With an entry updated at
    // 100 here and 90 in the file, and a membership added at 50 here and 60 in the file, the entry
    // stays and the membership moves to 60.
    const FavoriteEntry* present = working.entry(entry.itemId());
    if (!present || entry.updatedAt().microsecondsSinceEpoch() >
                        present->updatedAt().microsecondsSinceEpoch()) {
        working.putEntry(entry);
    }
    const FavoriteMembership membership =
        FavoriteMembership::create(targetCollectionId, entry.itemId(), addedAt);
    const FavoriteMembership* existing = working.membership(membership.id());
    if (!existing ||
        addedAt.microsecondsSinceEpoch() > existing->addedAt().microsecondsSinceEpoch()) {
        working.putMembership(membership);
    }
}

// "custom_<µs>" from the clock, moved on past the last id this import gave out and past any the
// working copy holds, so ids made within one microsecond never clash.
QString newImportedCollectionId(const MutableFavorites& working, const time::DateTime& now,
                                qint64& nextFree) {
    // With the clock at 1000 and custom_1000 already held, this gives custom_1001 and sets
    // nextFree to 1002; a second collection at the same clock time then starts at 1002.
    qint64 micros = std::max(now.microsecondsSinceEpoch(), nextFree);
    while (working.hasCollectionId(QStringLiteral("custom_") + QString::number(micros))) {
        ++micros;
    }
    nextFree = micros + 1;
    return QStringLiteral("custom_") + QString::number(micros);
}

} // namespace

MutableFavorites MutableFavorites::fromState(const FavoritesState& state) {
    MutableFavorites working;
    // Collections go in through putCollection, not straight into the map, so that the name counts
    // are built as well.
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
        // On a const QHash this lookup returns a value and inserts nothing; the reference keeps
        // that value alive for the loop step.
        const FavoriteCollection& collection = m_collections[id];
        if (collection.isLikedCollection()) {
            liked = collection;
        } else {
            others.append(collection);
        }
    }
    // Stable, so collections with equal times stay in the order in which they arrived.
    std::stable_sort(others.begin(), others.end(), [](const auto& left, const auto& right) {
        return left.updatedAt.microsecondsSinceEpoch() > right.updatedAt.microsecondsSinceEpoch();
    });
    state.collections.append(liked ? *liked : FavoriteCollection::liked(nowLocal()));
    state.collections.append(others);
    QSet<QString> named;
    // Memberships are walked before entries because they fill the set that decides which entries
    // stay.
    for (const QString& id : m_membershipOrder) {
        state.memberships.append(m_memberships[id]);
        named.insert(m_memberships[id].itemId());
    }
    for (const QString& itemId : m_entryOrder) {
        if (named.contains(itemId)) {
            state.entries.append(m_entries[itemId]);
        }
    }
    return state;
}

// Null when absent; the pointer holds only until the next putEntry.
const FavoriteEntry* MutableFavorites::entry(const QString& itemId) const {
    const auto it = m_entries.constFind(itemId);
    return it == m_entries.constEnd() ? nullptr : &*it;
}

const FavoriteMembership* MutableFavorites::membership(const QString& id) const {
    const auto it = m_memberships.constFind(id);
    return it == m_memberships.constEnd() ? nullptr : &*it;
}

void MutableFavorites::putCollection(const FavoriteCollection& collection) {
    if (const auto present = m_collections.constFind(collection.id);
        present != m_collections.constEnd()) {
        // The old name is counted out while the old record is still in the map. Without this, a
        // renamed collection would keep its former name taken.
        countName(*present, -1);
    }
    countName(collection, +1);
    putOrdered(m_collectionOrder, m_collections, collection.id, collection);
}

void MutableFavorites::putEntry(const FavoriteEntry& entry) {
    putOrdered(m_entryOrder, m_entries, entry.itemId(), entry);
}

void MutableFavorites::putMembership(const FavoriteMembership& membership) {
    putOrdered(m_membershipOrder, m_memberships, membership.id(), membership);
}

bool MutableFavorites::isCustomNameTaken(const QString& name) const {
    // An exact match, letter case included; the stored names are trimmed, so the caller must pass
    // a trimmed one.
    return m_takenNames.contains(name);
}

void MutableFavorites::countName(const FavoriteCollection& collection, int change) {
    if (collection.isLikedCollection()) {
        return;
    }
    const QString name = collection.name.trimmed();
    // An absent name counts as 0. Two collections named "A" make 2; renaming one leaves 1 and "A"
    // stays taken, and renaming the other frees it.
    const int count = m_takenNames.value(name) + change;
    if (count > 0) {
        m_takenNames.insert(name, count);
        return;
    }
    m_takenNames.remove(name);
    // A freed name may be the first free copy of some name again.
    m_copyNumberHints.clear();
}

QString MutableFavorites::makeUniqueCollectionName(const QString& name) const {
    const QString base = name.trimmed();
    if (!isCustomNameTaken(base)) {
        return base;
    }
    const auto copyName = [&base](int number) {
        return number == 1 ? base + QStringLiteral("（导入）")
                           : base + QStringLiteral("（导入 ") + QString::number(number) +
                                 QStringLiteral("）");
    };
    // Copies below the hint were taken when it was set, and names are only freed by clearing
    // the hints, so each import of the same name starts where the last one stopped.
    int number = m_copyNumberHints.value(base, 1);
    // If "A" and "A（导入）" are taken, number 1 fails and the result is "A（导入 2）". Once that is put,
    // the next "A" starts at 2 and gets 3.
    while (isCustomNameTaken(copyName(number))) {
        ++number;
    }
    // The name is not reserved: until a collection with it is put, another call returns the same
    // name.
    m_copyNumberHints.insert(base, number);
    return copyName(number);
}

FavoritesState applyTransferImport(const FavoritesState& current, const FavoritesState& imported,
                                   const TransferMergeChoices& choices,
                                   const std::function<time::DateTime()>& nowLocal) {
    MutableFavorites working = MutableFavorites::fromState(current);
    const ImportedFavorites file(imported);
    // The lowest value lets the clock alone choose where the first id starts.
    qint64 nextFreeMicros = std::numeric_limits<qint64>::min();
    const QString likedId = QString::fromLatin1(FavoriteCollection::kLikedId);
    if (choices.importLikedCollection) {
        const time::DateTime now = nowLocal();
        for (const FavoriteEntry& entry : file.itemsForCollection(likedId)) {
            upsertImportedItem(working, entry, likedId, file.addedAt(likedId, entry.itemId(), now));
        }
        // The current collection is the base, so its own fields stay and the file's "liked" record
        // is not used; only updatedAt moves to now, even if the file had no liked items.
        FavoriteCollection liked = current.hasCollection(likedId) ? current.likedCollection()
                                                                  : FavoriteCollection::liked(now);
        liked.updatedAt = now;
        working.putCollection(liked);
    }
    for (const FavoriteCollection& source : imported.collections) {
        // "liked" depends on its own flag, so its id among the selected ones has no effect here.
        if (source.isLikedCollection() || !choices.selectedCollectionIds.contains(source.id)) {
            continue;
        }
        const time::DateTime now = nowLocal();
        FavoriteCollection collection = source;
        // Must come before putCollection, or the collection's own name would count as taken. Two
        // selected collections named "A" become "A" and "A（导入）" when "A" is free.
        collection.name = working.makeUniqueCollectionName(source.name);
        collection.id = newImportedCollectionId(working, now, nextFreeMicros);
        collection.isSystem = false;
        // The dates are still the file's, so toState sorts the new collection by its old
        // updatedAt, not by the time of import.
        working.putCollection(collection);
        // A newer entry from the file replaces the shared one, so it also changes what existing
        // collections show for that item.
        for (const FavoriteEntry& entry : file.itemsForCollection(source.id)) {
            upsertImportedItem(working, entry, collection.id,
                               file.addedAt(source.id, entry.itemId(), now));
        }
    }
    // Runs even when nothing was chosen, so the result is still ordered and rid of unnamed
    // entries.
    return working.toState(nowLocal);
}

} // namespace varnette::app
