/*
 * Answers queries about favourites from three ordered lists and edits them in place. Entries and
 * memberships are sorted by key, so one binary search serves look-ups, inserts and removals, and a
 * collection's memberships form a range that the listing queries join to the entries by item id.
 * Edits note what they touched in `change`; beginEdit clears it and advances its serial, so it has
 * to come before the edits that a follower should take as one step. A list that is out of order
 * makes these searches miss records it holds.
 */
#include "app/feature/favorites/domain/favorites_state.h"

#include "app/feature/player/domain/playable_item.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <vector>

namespace varnette::app {

namespace {

// Joins the records' own texts; an empty list gives "[]".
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
qsizetype favoritesKeyPosition(const QList<Record>& records, QStringView key, KeyOf keyOf) {
    // Finds the first record whose key is not less than `key`. With the keys "a" and "c", "b"
    // gives 1 and "d" gives 2, which is the size of the list, so callers must test the position
    // before reading there.
    const auto found =
        std::lower_bound(records.cbegin(), records.cend(), key,
                         [&](const Record& record, QStringView k) { return keyOf(record) < k; });
    return found - records.cbegin();
}

template <typename Record, typename KeyOf>
bool favoritesHasKeyAt(const QList<Record>& records, qsizetype at, QStringView key, KeyOf keyOf) {
    // The size is tested first because the position may be one past the last record.
    return at < records.size() && keyOf(records[at]) == key;
}

// Inserts, replaces or leaves alone, and answers false only when an equal record was already
// there, so callers note no change for it. A membership's key is a view of the record's own text,
// which is why both key uses come before the record is moved.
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
bool favoritesRemove(QList<Record>& records, QStringView key, KeyOf keyOf) {
    const qsizetype at = favoritesKeyPosition(records, key, keyOf);
    if (!favoritesHasKeyAt(records, at, key, keyOf)) {
        return false;
    }
    records.removeAt(at);
    return true;
}

QStringView entryKey(const FavoriteEntry& entry) {
    return entry.itemId();
}

// The view spares a new string for each comparison of the binary search.
QStringView membershipKey(const FavoriteMembership& membership) {
    return membership.idView();
}

} // namespace

FavoritesChange FavoritesChange::newSeries() {
    // One counter serves all states, and being atomic it gives different numbers to different
    // threads. It is raised before it is read, so the first series is 1 and 0 keeps meaning none.
    static std::atomic<quint64> last{0};
    FavoritesChange fresh;
    fresh.series = ++last;
    return fresh;
}

// The new change starts with no item ids and no collection flag. A state without a series gets
// one: from series 0, serial 0 it goes to, say, series 5, serial 1, and the next call gives series
// 5, serial 2, which is what `follows` tests for.
void FavoritesState::beginEdit() {
    FavoritesChange next = change.series != 0 ? FavoritesChange() : FavoritesChange::newSeries();
    if (change.series != 0) {
        next.series = change.series;
    }
    next.serial = change.serial + 1;
    change = std::move(next);
}

std::pair<qsizetype, qsizetype> FavoritesState::membershipRange(const QString& collectionId) const {
    // The ids "<collection>::<item>" lie between "<collection>::" and "<collection>:;".
    const QString from = collectionId + QStringLiteral("::");
    // ';' is the character right after ':', so for the collection "a" the bound "a:;" sorts just
    // behind the ids that start with "a::", whatever the item id holds.
    const QString to = collectionId + QStringLiteral(":;");
    // Both positions are the same when the collection has no memberships, which makes an empty
    // range and not an error.
    return {favoritesKeyPosition(memberships, from, membershipKey),
            favoritesKeyPosition(memberships, to, membershipKey)};
}

void sortFavoriteCollections(QList<FavoriteCollection>& collections) {
    std::sort(collections.begin(), collections.end(),
              [](const FavoriteCollection& left, const FavoriteCollection& right) {
                  if (left.isLikedCollection() != right.isLikedCollection()) {
                      return left.isLikedCollection();
                  }
                  const qint64 leftTime = left.updatedAt.microsecondsSinceEpoch();
                  const qint64 rightTime = right.updatedAt.microsecondsSinceEpoch();
                  // The id decides between equal times. std::sort does not keep the order of equal
                  // elements, so without it such collections could change places from one sort to
                  // the next.
                  return leftTime != rightTime ? leftTime > rightTime : left.id < right.id;
              });
}

bool FavoritesState::putCollection(FavoriteCollection collection) {
    // Searched one by one, since collections stand in order of time and not of id.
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
    // A replaced collection may carry a new update time and belong elsewhere, so the list is
    // sorted after a replacement as well as after an append.
    sortFavoriteCollections(collections);
    change.collections = true;
    return true;
}

bool FavoritesState::putEntry(FavoriteEntry entry) {
    // Taken before the entry is moved away, since it is needed for the note after the put.
    const QString itemId = entry.itemId();
    if (!favoritesPut(entries, std::move(entry), entryKey)) {
        return false;
    }
    // Ids are not made unique: an item whose entry and membership both change in one edit is
    // listed twice.
    change.itemIds.append(itemId);
    return true;
}

bool FavoritesState::removeEntry(const QString& itemId) {
    if (!favoritesRemove(entries, itemId, entryKey)) {
        return false;
    }
    change.itemIds.append(itemId);
    return true;
}

bool FavoritesState::putMembership(FavoriteMembership membership) {
    const QString itemId = membership.itemId();
    if (!favoritesPut(memberships, std::move(membership), membershipKey)) {
        return false;
    }
    change.itemIds.append(itemId);
    return true;
}

bool FavoritesState::removeMembership(const QString& membershipId) {
    // Done by hand instead of through favoritesRemove, because the item id has to be read from the
    // membership before it is removed.
    const qsizetype at = favoritesKeyPosition(memberships, membershipId, membershipKey);
    if (!favoritesHasKeyAt(memberships, at, membershipId, membershipKey)) {
        return false;
    }
    change.itemIds.append(memberships[at].itemId());
    memberships.removeAt(at);
    return true;
}

bool FavoritesState::removeCollection(const QString& collectionId) {
    // This function only removes, so a smaller total at the end is enough to tell that something
    // went.
    const qsizetype before = collections.size() + memberships.size() + entries.size();
    collections.removeIf([&](const FavoriteCollection& c) { return c.id == collectionId; });
    memberships.removeIf([&](const FavoriteMembership& m) {
        if (m.collectionIdView() != collectionId) {
            return false;
        }
        change.itemIds.append(m.itemId());
        return true;
    });
    // Built after the memberships are gone, so it holds just the items that some other collection
    // still has. If "x" is in both "a" and "b", removing "a" leaves "b::x" and the entry of "x"
    // stays; an item only in "a" loses its entry.
    QSet<QString> held;
    for (const FavoriteMembership& membership : memberships) {
        held.insert(membership.itemId());
    }
    entries.removeIf([&](const FavoriteEntry& e) { return !held.contains(e.itemId()); });
    change.collections = true;
    return collections.size() + memberships.size() + entries.size() != before;
}

// The pointer leads into `entries` and holds only until that list is changed or destroyed; null
// means no entry has the id.
const FavoriteEntry* FavoritesState::findEntry(QStringView itemId) const {
    const qsizetype at = favoritesKeyPosition(entries, itemId, entryKey);
    return favoritesHasKeyAt(entries, at, itemId, entryKey) ? &entries[at] : nullptr;
}

const FavoriteMembership* FavoritesState::findMembership(const QString& membershipId) const {
    const qsizetype at = favoritesKeyPosition(memberships, membershipId, membershipKey);
    return favoritesHasKeyAt(memberships, at, membershipId, membershipKey) ? &memberships[at]
                                                                           : nullptr;
}

bool FavoritesState::isItemHeldBesides(const QString& itemId,
                                       const QString& exceptMembershipId) const {
    // A membership's key names its collection: one look-up per collection.
    return std::any_of(collections.begin(), collections.end(), [&](const FavoriteCollection& c) {
        // With the collections "a" and "b", the item "x" and the exception "a::x", only "b::x" is
        // looked up.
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
        // Compared as a view, so a string is built only for the memberships that match.
        if (membership.collectionIdView() == QLatin1String(FavoriteCollection::kLikedId)) {
            ids.insert(membership.itemId());
        }
    }
    return ids;
}

bool FavoritesState::isLiked(const PlayableItem& item) const {
    return isItemInCollection(QLatin1String(FavoriteCollection::kLikedId), item.stableId());
}

bool FavoritesState::isItemInCollection(const QString& collectionId, const QString& itemId) const {
    return hasMembership(FavoriteMembership::membershipId(collectionId, itemId));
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
    const auto [first, end] = membershipRange(collectionId);
    // The count is the distance between two positions, so the memberships themselves are not
    // visited.
    return end - first;
}

const FavoriteEntry* FavoritesState::latestItemInCollection(const QString& collectionId) const {
    const auto [first, end] = membershipRange(collectionId);
    const FavoriteEntry* latest = nullptr;
    qint64 latestAt = 0;
    for (qsizetype i = first; i < end; ++i) {
        const qint64 addedAt = memberships[i].addedAt().microsecondsSinceEpoch();
        // The time is tested before the entry is searched for, which saves the look-up for older
        // memberships. Equal times keep the earlier one in key order, as the stable sort in
        // heldEntriesNewestFirst does, so both agree on the first item.
        if (latest && addedAt <= latestAt) {
            continue;
        }
        // The best time moves only when an entry is found. Were it raised for a membership without
        // one, that membership would hide older ones that can be shown.
        if (const FavoriteEntry* entry = findEntry(memberships[i].itemId())) {
            latest = entry;
            latestAt = addedAt;
        }
    }
    return latest;
}

std::vector<const FavoriteEntry*>
FavoritesState::heldEntriesNewestFirst(const QString& collectionId) const {
    const auto [first, end] = membershipRange(collectionId);
    struct Held {
        qint64 addedAt;
        const FavoriteEntry* entry;
    };
    std::vector<Held> held;
    held.reserve(static_cast<size_t>(end - first));
    // The memberships' item ids come in key order as the entries do: a large collection walks
    // both lists once instead of searching the entries for each.
    const bool walk = (end - first) * 16 > entries.size();
    qsizetype next = 0;
    for (qsizetype i = first; i < end; ++i) {
        const QStringView itemId = memberships[i].itemIdView();
        const FavoriteEntry* entry = nullptr;
        // The walk only goes forward. An item id smaller than the entry just passed, possible
        // where a membership's id is not made of its parts, is looked up by search and leaves the
        // walk's position alone.
        if (!walk || (next > 0 && itemId < entries[next - 1].itemId())) {
            entry = findEntry(itemId);
        } else {
            // With the entries "a", "c", "d" and the memberships of "a" and "d", the first match
            // leaves `next` at 1; "c" is then skipped and "d" is found at 2. An id without an
            // entry stops at the next larger one and yields nothing.
            while (next < entries.size() && entries[next].itemId() < itemId) {
                ++next;
            }
            if (next < entries.size() && entries[next].itemId() == itemId) {
                entry = &entries[next++];
            }
        }
        if (entry) {
            held.push_back({memberships[i].addedAt().microsecondsSinceEpoch(), entry});
        }
    }
    // Stable, so equal times keep the store's key order.
    std::stable_sort(held.begin(), held.end(), [](const Held& left, const Held& right) {
        return left.addedAt > right.addedAt;
    });
    std::vector<const FavoriteEntry*> ordered;
    ordered.reserve(held.size());
    for (const Held& one : held) {
        ordered.push_back(one.entry);
    }
    return ordered;
}

QList<FavoriteEntry> FavoritesState::itemsForCollection(const QString& collectionId) const {
    // The pointers lead into `entries`, which stays unchanged while they are copied from.
    const std::vector<const FavoriteEntry*> held = heldEntriesNewestFirst(collectionId);
    QList<FavoriteEntry> items;
    items.reserve(static_cast<qsizetype>(held.size()));
    for (const FavoriteEntry* entry : held) {
        items.append(*entry);
    }
    return items;
}

QStringList FavoritesState::itemIdsForCollection(const QString& collectionId) const {
    const std::vector<const FavoriteEntry*> held = heldEntriesNewestFirst(collectionId);
    QStringList ids;
    ids.reserve(static_cast<qsizetype>(held.size()));
    for (const FavoriteEntry* entry : held) {
        ids.append(entry->itemId());
    }
    return ids;
}

QList<FavoriteCollection> FavoritesState::collectionsForItem(const PlayableItem& item) const {
    const QString itemId = item.stableId();
    QList<FavoriteCollection> result;
    for (const FavoriteCollection& collection : collections) {
        // One key look-up per collection, so the result follows the order of `collections` without
        // a sort.
        if (isItemInCollection(collection.id, itemId)) {
            result.append(collection);
        }
    }
    return result;
}

bool FavoritesState::isLikedVideoPage(qint64 aid, const QString& bvid) const {
    // An aid below 1 and an empty bvid name no video, so nothing is searched.
    if (aid < 1 && bvid.isEmpty()) {
        return false;
    }
    const QString liked = QLatin1String(FavoriteCollection::kLikedId);
    if (bvid.isEmpty()) {
        // The site's results carry a bvid: by aid alone is the rare case, over the liked
        // collection's memberships.
        const auto [first, end] = membershipRange(liked);
        for (qsizetype i = first; i < end; ++i) {
            const FavoriteEntry* entry = findEntry(memberships[i].itemId());
            // An entry without a page does not equal 1 and so never counts as the first page.
            if (entry && entry->page() == 1 && entry->aid() == aid) {
                return true;
            }
        }
        return false;
    }
    // An entry's id is made of its bvid ("bvid:" and the bvid, a part's cid after it), so the
    // video's entries stand together in key order.
    const QString prefix = QStringLiteral("bvid:") + bvid;
    // Starts at the first entry whose id is not less than the prefix and ends at the first that
    // lacks it, so other videos' entries are hardly touched.
    for (qsizetype at = favoritesKeyPosition(entries, prefix, entryKey);
         at < entries.size() && entries[at].itemId().startsWith(prefix); ++at) {
        const FavoriteEntry& entry = entries[at];
        // The prefix alone is not enough: "bvid:X1" also starts the id of a video "X12", so the
        // bvid itself is compared. The membership search comes last, for entries that passed the
        // cheaper tests.
        if (entry.bvid() == bvid && entry.page() == 1 &&
            isItemInCollection(liked, entry.itemId())) {
            return true;
        }
    }
    return false;
}

QString FavoritesState::toString() const {
    // All three texts go into one arg call, which fills the places in a single pass, so a "%2"
    // inside a title is left as it is.
    return QStringLiteral("FavoritesState(collections: %1, entries: %2, memberships: %3)")
        .arg(favoritesStateListText(collections), favoritesStateListText(entries),
             favoritesStateListText(memberships));
}

} // namespace varnette::app
