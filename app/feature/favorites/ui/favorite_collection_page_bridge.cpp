#include "app/feature/favorites/ui/favorite_collection_page_bridge.h"

#include "app/common/toast_util.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/logic/prepared_queue.h"
#include "app/feature/player/ui/player_util.h"
#include "platform/async/spawn.h"
#include "platform/async/worker_result.h"
#include "platform/state/provider_container.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QThreadPool>
#include <functional>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>
#include <utility>

namespace varnette::app {

FavoriteCollectionPageBridge::FavoriteCollectionPageBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("DesktopFavoriteCollectionPage"),
                   QStringLiteral("the collection page"), parent) {}

FavoriteCollectionPageBridge::~FavoriteCollectionPageBridge() = default;

void FavoriteCollectionPageBridge::attached(state::ProviderContainer& container) {
    m_items.setLookup([this](const QString& itemId) { return findEntry(itemId); });
    m_favorites.follow(
        container, favoritesControllerProvider,
        [this](const std::optional<FavoritesState>&, const FavoritesState& next) { take(next); },
        false);
}

void FavoriteCollectionPageBridge::setCollectionId(const QString& collectionId) {
    if (collectionId == m_collectionId) {
        return;
    }
    m_collectionId = collectionId;
    Q_EMIT collectionIdChanged();
    if (!m_query.isEmpty()) {
        m_query.clear();
        Q_EMIT queryChanged();
    }
    if (const FavoritesController* favorites = m_favorites.get()) {
        take(favorites->state());
    }
}

void FavoriteCollectionPageBridge::take(const FavoritesState& state) {
    std::optional<FavoriteCollection> collection;
    for (const FavoriteCollection& candidate : state.collections) {
        if (candidate.id == m_collectionId) {
            collection = candidate;
            break;
        }
    }
    const bool hadItems = hasItems();
    const bool collectionMoved = collection != m_collection;
    const bool edited = !m_readPending && state.change.follows(m_seen) && collection &&
                        m_collection && collection->id == m_rowsCollectionId;
    m_seen.series = state.change.series;
    m_seen.serial = state.change.serial;
    m_collection = std::move(collection);
    if (!edited || !takeEdit(state)) {
        readRows(state);
    }
    if (collectionMoved) {
        Q_EMIT collectionChanged();
    }
    if (hadItems != hasItems()) {
        Q_EMIT hasItemsChanged();
    }
}

namespace {

// One way of editing a list of rows: the model's own (told to the views) or a plain list.
struct CollectionRowEdits {
    std::function<const QStringList&()> rows;
    std::function<void(qsizetype row)> remove;
    std::function<void(qsizetype row, const FavoriteEntry& entry)> refresh;
    std::function<void(qsizetype row, const FavoriteEntry& entry)> insert;
};

} // namespace

bool FavoriteCollectionPageBridge::takeEdit(const FavoritesState& state) {
    const QString& collectionId = m_collection->id;
    const auto membershipOf = [&](const QString& itemId) {
        return state.findMembership(FavoriteMembership::membershipId(collectionId, itemId));
    };
    QStringList touched = state.change.itemIds;
    touched.removeDuplicates();
    const bool filtered = !m_query.isEmpty();
    // Search texts kept beside m_all follow its edits.
    const bool textsKept = filtered && m_searchTexts.size() == m_all.size();
    if (!textsKept) {
        m_searchTexts.clear();
    }
    CollectionRowEdits edits;
    if (filtered) {
        // The shown rows follow by the query once m_all is edited.
        edits.rows = [this]() -> const QStringList& { return m_all; };
        edits.remove = [this, textsKept](qsizetype row) {
            m_all.removeAt(row);
            if (textsKept) {
                m_searchTexts.removeAt(row);
            }
        };
        edits.refresh = [this, textsKept](qsizetype row, const FavoriteEntry& entry) {
            if (textsKept) {
                m_searchTexts[row] = FavoriteEntrySearchText::of(entry);
            }
        };
        edits.insert = [this, textsKept](qsizetype row, const FavoriteEntry& entry) {
            m_all.insert(row, entry.itemId());
            if (textsKept) {
                m_searchTexts.insert(row, FavoriteEntrySearchText::of(entry));
            }
        };
    } else {
        // The rows are the model's own while it edits them, so that they are edited in place.
        m_all = QStringList();
        edits.rows = [this]() -> const QStringList& { return m_items.itemIds(); };
        edits.remove = [this](qsizetype row) { m_items.removeItemAt(row); };
        edits.refresh = [this](qsizetype row, const FavoriteEntry&) { m_items.refreshItemAt(row); };
        edits.insert = [this](qsizetype row, const FavoriteEntry& entry) {
            m_items.insertItem(row, entry.itemId());
        };
    }
    // Rows that leave first, then those that come (or moved in time), each placed by the
    // order's search: newest added first, equal times in the store's key order.
    QList<std::pair<const FavoriteEntry*, qint64>> coming;
    for (const QString& itemId : touched) {
        const qsizetype row = m_order.rowOf(edits.rows(), itemId);
        const FavoriteMembership* membership = membershipOf(itemId);
        const FavoriteEntry* entry = membership ? state.findEntry(itemId) : nullptr;
        const qint64 addedAt = membership ? membership->addedAt().microsecondsSinceEpoch() : 0;
        if (row >= 0 && entry && m_order.addedAtOf(itemId) == addedAt) {
            edits.refresh(row, *entry);
            continue;
        }
        if (row >= 0) {
            edits.remove(row);
            m_order.remove(itemId);
        }
        if (entry) {
            coming.append({entry, addedAt});
        }
    }
    bool placed = true;
    for (const auto& [entry, addedAt] : coming) {
        const qsizetype row = m_order.placeOf(edits.rows(), entry->itemId(), addedAt);
        if (row < 0) {
            placed = false;
            break;
        }
        edits.insert(row, *entry);
        m_order.put(entry->itemId(), addedAt);
    }
    if (!filtered) {
        m_all = m_items.itemIds();
    } else if (placed) {
        refilter();
        // A kept row may show its entry changed.
        m_items.refreshAll();
    }
    return placed;
}

void FavoriteCollectionPageBridge::readRows(const FavoritesState& state) {
    const quint64 reading = ++m_reading;
    dropRowsOfAnotherCollection();
    if (!m_collection) {
        setReadPending(false);
        return;
    }
    m_rowsComing = state.itemCountForCollection(m_collection->id) > 0;
    setReadPending(true);
    // The lists are shared, not copied, with the read; the worker lets them go before it
    // answers, so that the favourites' next edit in place finds them unshared again.
    async::spawn(readRowsOnWorker(reading, m_collection->id, state.entries, state.memberships),
                 QStringLiteral("collection page rows"));
}

QCoro::Task<void>
FavoriteCollectionPageBridge::readRowsOnWorker(quint64 reading, QString collectionId,
                                               QList<FavoriteEntry> entries,
                                               QList<FavoriteMembership> memberships) {
    struct Read {
        QStringList itemIds;
        FavoriteCollectionRowOrder::AddedAt addedAt;
    };
    auto work = [collectionId, entries = std::move(entries),
                 memberships = std::move(memberships)]() mutable {
        FavoritesState lists;
        lists.entries = std::move(entries);
        lists.memberships = std::move(memberships);
        Read read;
        read.itemIds = lists.itemIdsForCollection(collectionId);
        // The times straight from the collection's memberships: a search of all of them per
        // row would cost most of the read in a collection of 100,000.
        const auto [first, end] = lists.membershipRange(collectionId);
        read.addedAt.reserve(end - first);
        for (qsizetype i = first; i < end; ++i) {
            const FavoriteMembership& membership = lists.memberships.at(i);
            read.addedAt.insert(membership.itemId(), membership.addedAt().microsecondsSinceEpoch());
        }
        if (read.addedAt.size() != read.itemIds.size()) {
            // A membership whose entry is missing is no row, so it has no time here either.
            FavoriteCollectionRowOrder::AddedAt rows;
            rows.reserve(read.itemIds.size());
            for (const QString& itemId : std::as_const(read.itemIds)) {
                rows.insert(itemId, read.addedAt.value(itemId));
            }
            read.addedAt = std::move(rows);
        }
        return read;
    };
    QPointer<FavoriteCollectionPageBridge> alive(this);
    QFutureWatcher<async::WorkerResult<Read>> reads;
    reads.setFuture(async::startOnWorker(QThreadPool::globalInstance(), std::move(work)));
    // A watcher tells of a future that finished already from the event loop too: the rows
    // never arrive within the call that asked for them, whatever the worker's speed.
    co_await qCoro(&reads, &QFutureWatcherBase::finished);
    if (!alive || reading != m_reading) {
        co_return;
    }
    // Taken out of the future, which would otherwise share the rows with the model until it
    // goes, so that the first edit in place would copy them whole.
    Read read = reads.future().takeResult().take();
    m_rowsCollectionId = collectionId;
    takeRows(std::move(read.itemIds), std::move(read.addedAt));
}

void FavoriteCollectionPageBridge::takeRows(QStringList itemIds,
                                            FavoriteCollectionRowOrder::AddedAt addedAt) {
    const bool hadItems = hasItems();
    const bool hadRows = m_items.rowCount() > 0;
    m_order.assign(std::move(addedAt));
    m_all = std::move(itemIds);
    m_searchTexts.clear();
    refilter();
    if (hadRows) {
        // The rows kept may show entries read anew.
        m_items.refreshAll();
    }
    setReadPending(false);
    if (hadItems != hasItems()) {
        Q_EMIT hasItemsChanged();
    }
}

void FavoriteCollectionPageBridge::setReadPending(bool pending) {
    if (pending != m_readPending) {
        m_readPending = pending;
        Q_EMIT loadingRowsChanged();
    }
}

void FavoriteCollectionPageBridge::dropRowsOfAnotherCollection() {
    const QString collectionId = m_collection ? m_collection->id : QString();
    if (collectionId == m_rowsCollectionId) {
        return;
    }
    m_rowsCollectionId = collectionId;
    m_order.assign({});
    m_all = QStringList();
    m_searchTexts.clear();
    m_items.update({});
}

void FavoriteCollectionPageBridge::setShown(bool shown) {
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    Q_EMIT shownChanged();
    if (shown) {
        clearQuery();
    }
}

void FavoriteCollectionPageBridge::setQuery(const QString& text) {
    if (text == m_query) {
        return;
    }
    m_query = text;
    Q_EMIT queryChanged();
    refilter();
}

void FavoriteCollectionPageBridge::refilter() {
    const QString key = favoriteSearchKey(m_query);
    if (key.isEmpty()) {
        m_items.update(m_all);
        return;
    }
    if (m_searchTexts.size() != m_all.size()) {
        m_searchTexts.clear();
        m_searchTexts.reserve(m_all.size());
        for (const QString& itemId : std::as_const(m_all)) {
            const FavoriteEntry* entry = findEntry(itemId);
            m_searchTexts.append(entry ? FavoriteEntrySearchText::of(*entry)
                                       : FavoriteEntrySearchText());
        }
    }
    QStringList shown;
    for (qsizetype i = 0; i < m_all.size(); ++i) {
        if (m_searchTexts[i].matches(key)) {
            shown.append(m_all[i]);
        }
    }
    m_items.update(std::move(shown));
}

QVariantMap FavoriteCollectionPageBridge::rowSummary(int row) const {
    const std::optional<FavoriteEntry> entry = m_items.entryAt(row);
    if (!entry) {
        return {};
    }
    return {{QStringLiteral("title"), entry->title()},
            {QStringLiteral("subtitle"), favoriteEntrySubtitle(*entry)},
            {QStringLiteral("coverUrl"), entry->coverUrl()}};
}

QString FavoriteCollectionPageBridge::itemIdAt(int row) const {
    return m_items.itemIds().value(row);
}

const FavoriteEntry* FavoriteCollectionPageBridge::findEntry(const QString& itemId) const {
    const FavoritesController* favorites = m_favorites.get();
    return favorites ? favorites->state().findEntry(itemId) : nullptr;
}

std::optional<FavoriteEntry> FavoriteCollectionPageBridge::entryOf(const QString& itemId) const {
    const FavoritesController* favorites = m_favorites.get();
    if (!favorites || !m_collection ||
        !favorites->state().isItemInCollection(m_collection->id, itemId)) {
        return std::nullopt;
    }
    const FavoriteEntry* entry = favorites->state().findEntry(itemId);
    return entry ? std::optional(*entry) : std::nullopt;
}

QVariant FavoriteCollectionPageBridge::playableItemOf(const QString& itemId) const {
    const std::optional<FavoriteEntry> entry = entryOf(itemId);
    return entry ? QVariant::fromValue(entry->toPlayableItem()) : QVariant();
}

void FavoriteCollectionPageBridge::playAt(int row) {
    async::spawn(play(row), QStringLiteral("collection page play"));
}

void FavoriteCollectionPageBridge::removeItem(const QString& itemId) {
    async::spawn(remove(itemId), QStringLiteral("collection page remove"));
}

void FavoriteCollectionPageBridge::playNextItem(const QString& itemId) {
    async::spawn(playNext(itemId), QStringLiteral("collection page play next"));
}

void FavoriteCollectionPageBridge::share() {
    ToastUtil::show(QStringLiteral("分享功能暂未开放"));
}

QCoro::Task<void> FavoriteCollectionPageBridge::play(int row) {
    const FavoritesController* favorites = m_favorites.get();
    if (!container() || !m_collection || !favorites || !m_items.entryAt(row)) {
        co_return;
    }
    // Exactly the rows shown: with a query only the matching items are queued. A collection's
    // items are made and their repeats left out on a worker, from the favourites as they are
    // now: for a large one that work would hold the window.
    auto making =
        async::startOnWorker(QThreadPool::globalInstance(),
                             [state = favorites->state(), itemIds = m_items.itemIds(), row] {
                                 QList<PlayableItem> items;
                                 items.reserve(itemIds.size());
                                 for (const QString& itemId : itemIds) {
                                     if (const FavoriteEntry* entry = state.findEntry(itemId)) {
                                         items.append(entry->toPlayableItem());
                                     }
                                 }
                                 return prepareQueue(items, row);
                             });
    const quint64 request = ++m_playRequests;
    const QString name = m_collection->name;
    QPointer<FavoriteCollectionPageBridge> alive(this);
    PreparedQueue queue = (co_await making).take();
    // A later play wins over this one.
    if (!alive || request != m_playRequests || !container() || queue.items.isEmpty()) {
        co_return;
    }
    const PlayableItem& chosen = queue.items.at(queue.startIndex);
    logger().d(QStringLiteral("[FavoriteDebug] tapPlay | collection=%1, index=%2, queueLength=%3, "
                              "itemStableId=%4, itemTitle=%5")
                   .arg(name)
                   .arg(row)
                   .arg(queue.items.size())
                   .arg(chosen.stableId(), chosen.title));
    co_await PlayerUtil::playPreparedQueueAndOpenPlayer(*container(), std::move(queue), name);
}

QCoro::Task<void> FavoriteCollectionPageBridge::remove(QString itemId) {
    const std::optional<FavoriteEntry> entry = entryOf(itemId);
    if (!container() || !m_collection || !entry) {
        co_return;
    }
    QPointer<FavoriteCollectionPageBridge> alive(this);
    const FavoriteCollection collection = *m_collection;
    const bool removed = co_await container()
                             ->read(favoritesControllerProvider)
                             .removeFromCollection(collection.id, entry->itemId());
    if (alive) {
        ToastUtil::show(removed
                            ? QStringLiteral("已从“") + collection.name + QStringLiteral("”移除")
                            : QStringLiteral("取消收藏失败"));
    }
}

QCoro::Task<void> FavoriteCollectionPageBridge::playNext(QString itemId) {
    const std::optional<FavoriteEntry> entry = entryOf(itemId);
    if (!container() || !entry) {
        co_return;
    }
    QPointer<FavoriteCollectionPageBridge> alive(this);
    co_await container()->read(playerControllerProvider).playNext(entry->toPlayableItem());
    if (alive) {
        ToastUtil::show(QStringLiteral("已加入下一首"));
    }
}

} // namespace varnette::app
