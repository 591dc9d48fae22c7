#include "app/feature/favorites/data/favorites_local_repository.h"

#include "app/common/app_logger.h"
#include "app/core/storage/local_store.h"
#include "platform/async/cancellable_delay.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace varnette::app {

namespace {

const QString kLikedKey = QLatin1String(FavoriteCollection::kLikedId);

// The records as (key, record) pairs in first-seen key order, a later record replacing an
// earlier one of the same key.
template <typename Record, typename KeyOf>
QList<std::pair<BoxKey, Record>> favoritesKeyedTable(QList<Record> records, KeyOf keyOf) {
    QList<std::pair<BoxKey, Record>> table;
    QHash<QString, qsizetype> position;
    for (Record& record : records) {
        const QString key = keyOf(record);
        const auto seen = position.constFind(key);
        if (seen != position.constEnd()) {
            table[*seen].second = std::move(record);
        } else {
            position.insert(key, table.size());
            table.append({BoxKey(key), std::move(record)});
        }
    }
    return table;
}

} // namespace

FavoritesLocalRepository::FavoritesLocalRepository(TypedBox<FavoriteCollection> collections,
                                                   TypedBox<FavoriteEntry> entries,
                                                   TypedBox<FavoriteMembership> memberships)
    : m_collections(std::move(collections))
    , m_entries(std::move(entries))
    , m_memberships(std::move(memberships)) {}

QCoro::Task<FavoritesState> FavoritesLocalRepository::initialize() {
    co_await ensureLikedCollection();
    co_return loadState();
}

FavoritesState FavoritesLocalRepository::loadState() const {
    FavoritesState state;
    state.collections = m_collections.values();
    std::stable_sort(state.collections.begin(), state.collections.end(),
                     [](const FavoriteCollection& left, const FavoriteCollection& right) {
                         if (left.isLikedCollection() != right.isLikedCollection()) {
                             return left.isLikedCollection();
                         }
                         return left.updatedAt.microsecondsSinceEpoch() >
                                right.updatedAt.microsecondsSinceEpoch();
                     });
    state.entries = m_entries.values();
    state.memberships = m_memberships.values();
    return state;
}

QCoro::Task<void> FavoritesLocalRepository::saveCollection(FavoriteCollection collection) {
    BoxKey key(collection.id);
    co_await m_collections.put(std::move(key), std::move(collection));
}

QCoro::Task<void> FavoritesLocalRepository::saveEntry(FavoriteEntry entry) {
    BoxKey key(entry.itemId);
    co_await m_entries.put(std::move(key), std::move(entry));
}

QCoro::Task<void> FavoritesLocalRepository::saveMembership(FavoriteMembership membership) {
    BoxKey key(membership.id);
    co_await m_memberships.put(std::move(key), std::move(membership));
}

QCoro::Task<void> FavoritesLocalRepository::deleteMembership(QString membershipId) {
    co_await m_memberships.remove(BoxKey(membershipId));
}

QCoro::Task<void> FavoritesLocalRepository::deleteCollection(QString collectionId) {
    co_await m_collections.remove(BoxKey(collectionId));
    QList<BoxKey> held;
    m_memberships.forEach([&](const BoxKey&, const FavoriteMembership& membership) {
        if (membership.collectionId == collectionId) {
            held.append(BoxKey(membership.id));
        }
    });
    if (!held.isEmpty()) {
        co_await m_memberships.removeAll(std::move(held));
    }
    co_await pruneOrphanEntries();
}

QCoro::Task<void> FavoritesLocalRepository::pruneOrphanEntries() {
    QSet<QString> referenced;
    m_memberships.forEach([&](const BoxKey&, const FavoriteMembership& membership) {
        referenced.insert(membership.itemId);
    });
    QList<BoxKey> orphans;
    for (const BoxKey& key : m_entries.keys()) {
        if (key.isText() && !referenced.contains(key.text())) {
            orphans.append(key);
        }
    }
    if (!orphans.isEmpty()) {
        co_await m_entries.removeAll(std::move(orphans));
    }
}

QCoro::Task<void> FavoritesLocalRepository::pruneOrphanEntry(QString itemId) {
    BoxKey key(itemId);
    if (!m_entries.containsKey(key)) {
        co_return;
    }
    const bool referenced =
        m_memberships.anyOf([&](const BoxKey&, const FavoriteMembership& membership) {
            return membership.itemId == itemId;
        });
    if (!referenced) {
        co_await m_entries.remove(std::move(key));
    }
}

QCoro::Task<void> FavoritesLocalRepository::replaceAll(FavoritesState state) {
    // Clearing first and then writing has no transaction across the boxes: without the state
    // read here, a failed write would leave the favourites empty.
    const FavoritesState before = loadState();
    std::exception_ptr failure;
    try {
        // Reading, clearing and each step of writing are turns of their own.
        co_await async::delay(std::chrono::milliseconds(0));
        co_await clearAll();
        co_await saveAllInSteps(std::move(state));
        co_await ensureLikedCollection();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    try {
        co_await clearAll();
        co_await saveAllInSteps(before);
    } catch (...) {
        AppLogger(QStringLiteral("FavoritesLocalRepository"))
            .e(QStringLiteral("Putting the replaced favourites back failed"),
               std::current_exception());
    }
    std::rethrow_exception(failure);
}

QCoro::Task<void> FavoritesLocalRepository::saveAll(QList<FavoriteCollection> collections,
                                                    QList<FavoriteEntry> entries,
                                                    QList<FavoriteMembership> memberships) {
    // Started together, awaited together.
    QCoro::Task<void> collectionsWritten = m_collections.putAll(favoritesKeyedTable(
        std::move(collections), [](const FavoriteCollection& c) { return c.id; }));
    QCoro::Task<void> entriesWritten = m_entries.putAll(
        favoritesKeyedTable(std::move(entries), [](const FavoriteEntry& e) { return e.itemId; }));
    QCoro::Task<void> membershipsWritten = m_memberships.putAll(favoritesKeyedTable(
        std::move(memberships), [](const FavoriteMembership& m) { return m.id; }));
    co_await std::move(collectionsWritten);
    co_await std::move(entriesWritten);
    co_await std::move(membershipsWritten);
}

QCoro::Task<void> FavoritesLocalRepository::saveAllInSteps(FavoritesState state) {
    // Tens of thousands of records take longer to encode and write than a frame lasts: a step
    // of records per box, then a turn of the event loop, so the window keeps drawing. A later
    // record of a key written in a later step replaces the earlier one as saveAll's would.
    constexpr qsizetype kRecordsPerStep = 1000;
    TypedBox<FavoriteCollection> collectionBox = m_collections;
    TypedBox<FavoriteEntry> entryBox = m_entries;
    TypedBox<FavoriteMembership> membershipBox = m_memberships;
    const qsizetype longest =
        std::max({state.collections.size(), state.entries.size(), state.memberships.size()});
    for (qsizetype from = 0; from < longest; from += kRecordsPerStep) {
        co_await async::delay(std::chrono::milliseconds(0));
        auto collectionStep = favoritesKeyedTable(state.collections.mid(from, kRecordsPerStep),
                                                  [](const FavoriteCollection& c) { return c.id; });
        auto entryStep = favoritesKeyedTable(state.entries.mid(from, kRecordsPerStep),
                                             [](const FavoriteEntry& e) { return e.itemId; });
        auto membershipStep = favoritesKeyedTable(state.memberships.mid(from, kRecordsPerStep),
                                                  [](const FavoriteMembership& m) { return m.id; });
        co_await collectionBox.putAll(std::move(collectionStep));
        co_await entryBox.putAll(std::move(entryStep));
        co_await membershipBox.putAll(std::move(membershipStep));
    }
}

QCoro::Task<void> FavoritesLocalRepository::clearAll() {
    QCoro::Task<void> collectionsCleared = m_collections.clear();
    QCoro::Task<void> entriesCleared = m_entries.clear();
    QCoro::Task<void> membershipsCleared = m_memberships.clear();
    co_await std::move(collectionsCleared);
    co_await std::move(entriesCleared);
    co_await std::move(membershipsCleared);
}

QCoro::Task<void> FavoritesLocalRepository::ensureLikedCollection() {
    if (!m_collections.containsKey(BoxKey(kLikedKey))) {
        co_await m_collections.put(BoxKey(kLikedKey), FavoriteCollection::liked());
    }
}

std::shared_ptr<FavoritesLocalRepository> favoritesLocalRepository(state::ProviderRef&) {
    BoxStore& store = localStore();
    return std::make_shared<FavoritesLocalRepository>(
        store.typedBox<FavoriteCollection>(QString(box_names::favoriteCollections)),
        store.typedBox<FavoriteEntry>(QString(box_names::favoriteEntries)),
        store.typedBox<FavoriteMembership>(QString(box_names::favoriteMemberships)));
}

} // namespace varnette::app
