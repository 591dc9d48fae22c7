#include "app/feature/favorites/data/favorites_local_repository.h"

#include "app/core/storage/box_switch.h"
#include "app/core/storage/local_store.h"
#include "platform/async/worker_result.h"

#include <QFuture>
#include <QHash>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <qcoro/qcorofuture.h>
#include <utility>
#include <vector>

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

template <typename Record, typename KeyOf>
QList<std::pair<BoxKey, BoxValue>> favoritesKeyedValues(QList<Record> records, KeyOf keyOf) {
    QList<std::pair<BoxKey, BoxValue>> values;
    values.reserve(records.size());
    for (auto& [key, record] : favoritesKeyedTable(std::move(records), keyOf)) {
        values.append({std::move(key), BoxValueConverter<Record>::toValue(std::move(record))});
    }
    return values;
}

// A load and what it left out: memberships whose entry or collection is missing, then the
// entries that no membership left holds.
struct PrunedLoad {
    FavoritesState state;
    QList<BoxKey> danglingMemberships;
    QList<BoxKey> orphanEntries;
};

void pruneDangling(PrunedLoad& loaded) {
    FavoritesState& state = loaded.state;
    const auto isCollection = [&state](QStringView id) {
        return std::any_of(
            state.collections.cbegin(), state.collections.cend(),
            [id](const FavoriteCollection& collection) { return collection.id == id; });
    };
    // Flags by entry, not a set of ids: nothing that grows with the library stays behind.
    std::vector<bool> held(static_cast<size_t>(state.entries.size()), false);
    state.memberships.removeIf([&](const FavoriteMembership& membership) {
        const FavoriteEntry* entry = state.findEntry(membership.itemIdView());
        if (entry && isCollection(membership.collectionIdView())) {
            held[static_cast<size_t>(entry - state.entries.constData())] = true;
            return false;
        }
        loaded.danglingMemberships.append(BoxKey(membership.id()));
        return true;
    });
    qsizetype at = 0;
    state.entries.removeIf([&](const FavoriteEntry& entry) {
        if (held[static_cast<size_t>(at++)]) {
            return false;
        }
        loaded.orphanEntries.append(BoxKey(entry.itemId()));
        return true;
    });
}

struct ReplacementTables {
    QList<std::pair<BoxKey, BoxValue>> collections;
    QList<std::pair<BoxKey, BoxValue>> entries;
    QList<std::pair<BoxKey, BoxValue>> memberships;
};

// Searches the state that `read` answers, on a worker, for records that point at nothing
// (what a kill between the steps of a removal, or a damaged box cut at open, leaves), deletes
// them from the boxes and answers the state without them: what remains is what the counts and
// lists show. A list that loses none stays shared with the one read.
template <typename Read>
QCoro::Task<FavoritesState> pruneOnWorker(Read read, TypedBox<FavoriteEntry> entries,
                                          TypedBox<FavoriteMembership> memberships) {
    auto prune = [read = std::move(read)]() mutable {
        PrunedLoad pruned{read(), {}, {}};
        pruneDangling(pruned);
        return pruned;
    };
    QFuture<async::WorkerResult<PrunedLoad>> pruning =
        async::startOnWorker(QThreadPool::globalInstance(), std::move(prune));
    co_await pruning;
    // Out of the future, so that nothing else shares the lists the caller edits in place.
    PrunedLoad pruned = pruning.takeResult().take();
    if (!pruned.danglingMemberships.isEmpty()) {
        co_await memberships.removeAll(std::move(pruned.danglingMemberships));
    }
    if (!pruned.orphanEntries.isEmpty()) {
        co_await entries.removeAll(std::move(pruned.orphanEntries));
    }
    co_return std::move(pruned.state);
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
    // Reading every record grows with the library: on the worker that prunes them. The
    // caller's turn keeps every write away meanwhile.
    auto read = [this] { return loadState(); };
    FavoritesState state = co_await pruneOnWorker(std::move(read), m_entries, m_memberships);
    keepRecordsInFilesOnly();
    co_return state;
}

QCoro::Task<FavoritesState> FavoritesLocalRepository::initializeLoaded(FavoritesState loaded) {
    // The caller holds the decoded records; what is read here is read as it was stored.
    keepRecordsInFilesOnly();
    if (!m_collections.containsKey(BoxKey(kLikedKey))) {
        co_await ensureLikedCollection();
        // A first start: the state has no record to speak of, so a copy costs nothing.
        loaded.putCollection(*m_collections.get(BoxKey(kLikedKey)));
        loaded.change = {};
    }
    // Named, not a temporary in the awaited call (g++ 12 destroys those twice).
    auto read = [held = std::move(loaded)]() mutable { return std::move(held); };
    co_return co_await pruneOnWorker(std::move(read), m_entries, m_memberships);
}

void FavoritesLocalRepository::keepRecordsInFilesOnly() {
    for (Box* box : {&m_collections.untyped(), &m_entries.untyped(), &m_memberships.untyped()}) {
        box->keepValuesInFileOnly();
    }
}

QStringList FavoritesLocalRepository::takeCutFiles() {
    QStringList files;
    for (Box* box : {&m_collections.untyped(), &m_entries.untyped(), &m_memberships.untyped()}) {
        const QString file = box->takeCutFile();
        if (!file.isEmpty()) {
            files.append(file);
        }
    }
    return files;
}

FavoritesState FavoritesLocalRepository::loadState() const {
    FavoritesState state;
    state.collections = m_collections.values();
    sortFavoriteCollections(state.collections);
    // A record's key is one of its texts: the record takes the key's, so that the two share
    // their characters (a membership reads its collection's and item's ids in its own).
    state.entries.reserve(m_entries.length());
    m_entries.forEach([&](const BoxKey& key, const FavoriteEntry& entry) {
        state.entries.append(entry);
        state.entries.last().shareItemId(key.text());
    });
    state.memberships.reserve(m_memberships.length());
    m_memberships.forEach([&](const BoxKey& key, const FavoriteMembership& membership) {
        state.memberships.append(membership);
        state.memberships.last().shareId(key.text());
    });
    return state;
}

QCoro::Task<void> FavoritesLocalRepository::saveCollection(FavoriteCollection collection) {
    BoxKey key(collection.id);
    co_await m_collections.put(std::move(key), std::move(collection));
}

QCoro::Task<void> FavoritesLocalRepository::saveEntry(FavoriteEntry entry) {
    BoxKey key(entry.itemId());
    co_await m_entries.put(std::move(key), std::move(entry));
}

QCoro::Task<void> FavoritesLocalRepository::saveMembership(FavoriteMembership membership) {
    BoxKey key(membership.id());
    co_await m_memberships.put(std::move(key), std::move(membership));
}

QCoro::Task<void> FavoritesLocalRepository::deleteMembership(QString membershipId) {
    co_await m_memberships.remove(BoxKey(membershipId));
}

QCoro::Task<void> FavoritesLocalRepository::deleteEntry(QString itemId) {
    co_await m_entries.remove(BoxKey(itemId));
}

QCoro::Task<void> FavoritesLocalRepository::deleteCollectionRecords(QString collectionId,
                                                                    QStringList membershipIds,
                                                                    QStringList orphanItemIds) {
    co_await m_collections.remove(BoxKey(collectionId));
    const auto keysOf = [](const QStringList& texts) {
        QList<BoxKey> keys;
        keys.reserve(texts.size());
        for (const QString& text : texts) {
            keys.append(BoxKey(text));
        }
        return keys;
    };
    if (!membershipIds.isEmpty()) {
        co_await m_memberships.removeAll(keysOf(membershipIds));
    }
    if (!orphanItemIds.isEmpty()) {
        co_await m_entries.removeAll(keysOf(orphanItemIds));
    }
}

QCoro::Task<void> FavoritesLocalRepository::deleteCollection(QString collectionId) {
    co_await m_collections.remove(BoxKey(collectionId));
    QList<BoxKey> held;
    m_memberships.forEach([&](const BoxKey&, const FavoriteMembership& membership) {
        if (membership.collectionIdView() == collectionId) {
            held.append(BoxKey(membership.id()));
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
        referenced.insert(membership.itemId());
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
            return membership.itemIdView() == itemId;
        });
    if (!referenced) {
        co_await m_entries.remove(std::move(key));
    }
}

QCoro::Task<void> FavoritesLocalRepository::replaceAll(FavoritesState state) {
    // Encoding tens of thousands of records takes longer than a frame lasts: the tables are
    // built on a worker thread, and the boxes write their new files on one too.
    auto build = [state = std::move(state)]() mutable {
        if (std::none_of(state.collections.cbegin(), state.collections.cend(),
                         [](const FavoriteCollection& c) { return c.isLikedCollection(); })) {
            state.collections.append(FavoriteCollection::liked());
        }
        return ReplacementTables{
            favoritesKeyedValues(std::move(state.collections),
                                 [](const FavoriteCollection& c) { return c.id; }),
            favoritesKeyedValues(std::move(state.entries),
                                 [](const FavoriteEntry& e) { return e.itemId(); }),
            favoritesKeyedValues(std::move(state.memberships),
                                 [](const FavoriteMembership& m) { return m.id(); })};
    };
    QFuture<ReplacementTables> building = QtConcurrent::run(std::move(build));
    ReplacementTables tables = co_await building;
    std::vector<BoxReplacement> replacements;
    replacements.push_back({m_collections.shared(), std::move(tables.collections)});
    replacements.push_back({m_entries.shared(), std::move(tables.entries)});
    replacements.push_back({m_memberships.shared(), std::move(tables.memberships)});
    co_await replaceBoxesTogether(std::move(replacements));
}

QCoro::Task<void> FavoritesLocalRepository::saveAll(QList<FavoriteCollection> collections,
                                                    QList<FavoriteEntry> entries,
                                                    QList<FavoriteMembership> memberships) {
    // Started together, awaited together.
    QCoro::Task<void> collectionsWritten = m_collections.putAll(favoritesKeyedTable(
        std::move(collections), [](const FavoriteCollection& c) { return c.id; }));
    QCoro::Task<void> entriesWritten = m_entries.putAll(
        favoritesKeyedTable(std::move(entries), [](const FavoriteEntry& e) { return e.itemId(); }));
    QCoro::Task<void> membershipsWritten = m_memberships.putAll(favoritesKeyedTable(
        std::move(memberships), [](const FavoriteMembership& m) { return m.id(); }));
    co_await std::move(collectionsWritten);
    co_await std::move(entriesWritten);
    co_await std::move(membershipsWritten);
}

QCoro::Task<void> FavoritesLocalRepository::ensureLikedCollection() {
    if (!m_collections.containsKey(BoxKey(kLikedKey))) {
        co_await m_collections.put(BoxKey(kLikedKey), FavoriteCollection::liked());
    }
}

quint64 FavoritesLocalRepository::changeCount() const {
    return m_collections.untyped().changeCount() + m_entries.untyped().changeCount() +
           m_memberships.untyped().changeCount();
}

std::shared_ptr<FavoritesLocalRepository> FavoritesLocalRepository::beforeLocalStoreOpens() {
    return std::make_shared<FavoritesLocalRepository>(TypedBox<FavoriteCollection>(nullptr),
                                                      TypedBox<FavoriteEntry>(nullptr),
                                                      TypedBox<FavoriteMembership>(nullptr));
}

void FavoritesLocalRepository::attachLocalStoreBoxes() {
    const BoxStore& store = localStore();
    m_collections = store.typedBox<FavoriteCollection>(QString(box_names::favoriteCollections));
    m_entries = store.typedBox<FavoriteEntry>(QString(box_names::favoriteEntries));
    m_memberships = store.typedBox<FavoriteMembership>(QString(box_names::favoriteMemberships));
}

std::shared_ptr<FavoritesLocalRepository> favoritesLocalRepository(state::ProviderRef&) {
    std::shared_ptr<FavoritesLocalRepository> repository =
        FavoritesLocalRepository::beforeLocalStoreOpens();
    onceLocalStoreOpens([repository] { repository->attachLocalStoreBoxes(); });
    return repository;
}

} // namespace varnette::app
