#include "app/feature/favorites/ui/favorite_collection_page_bridge.h"

#include "app/common/toast_util.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/logic/prepared_queue.h"
#include "app/feature/player/ui/player_util.h"
#include "platform/async/spawn.h"
#include "platform/async/worker_result.h"
#include "platform/state/provider_container.h"

#include <QPointer>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>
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
    const bool edited =
        state.change.follows(m_seen) && collection && m_collection && m_query.isEmpty();
    m_seen.series = state.change.series;
    m_seen.serial = state.change.serial;
    m_collection = std::move(collection);
    if (!edited || !takeEdit(state)) {
        m_all = m_collection ? state.itemIdsForCollection(m_collection->id) : QStringList();
        m_searchTexts.clear();
        refilter();
        // The rows kept may show entries read anew.
        m_items.refreshAll();
    }
    if (collectionMoved) {
        Q_EMIT collectionChanged();
    }
    if (hadItems != hasItems()) {
        Q_EMIT hasItemsChanged();
    }
}

bool FavoriteCollectionPageBridge::takeEdit(const FavoritesState& state) {
    const QString& collectionId = m_collection->id;
    const auto rowOf = [&](const QString& itemId) -> qsizetype {
        return m_items.itemIds().indexOf(itemId);
    };
    const auto membershipOf = [&](const QString& itemId) {
        return state.findMembership(FavoriteMembership::membershipId(collectionId, itemId));
    };
    QStringList touched = state.change.itemIds;
    touched.removeDuplicates();
    // The rows are the model's own while it edits them, so that they are edited in place.
    m_all = QStringList();
    m_searchTexts.clear();
    // Rows that leave first: every row left then has its membership, by which the rows come
    // in their place (newest added first, equal times in the store's key order).
    QStringList coming;
    for (const QString& itemId : touched) {
        const qsizetype row = rowOf(itemId);
        const FavoriteEntry* entry = membershipOf(itemId) ? state.findEntry(itemId) : nullptr;
        if (row >= 0 && !entry) {
            m_items.removeItemAt(row);
        } else if (row >= 0) {
            m_items.refreshItemAt(row);
        } else if (entry) {
            coming.append(itemId);
        }
    }
    bool placed = true;
    for (const QString& itemId : coming) {
        const FavoriteMembership* membership = membershipOf(itemId);
        const qint64 addedAt = membership->addedAt.microsecondsSinceEpoch();
        const QStringList& rows = m_items.itemIds();
        qsizetype first = 0;
        qsizetype count = rows.size();
        while (placed && count > 0) {
            const qsizetype step = count / 2;
            const FavoriteMembership* other = membershipOf(rows[first + step]);
            if (!other) {
                placed = false;
                break;
            }
            const qint64 otherAt = other->addedAt.microsecondsSinceEpoch();
            const bool before =
                otherAt > addedAt || (otherAt == addedAt && other->id < membership->id);
            if (before) {
                first += step + 1;
                count -= step + 1;
            } else {
                count = step;
            }
        }
        if (!placed) {
            break;
        }
        m_items.insertItem(first, itemId);
    }
    m_all = m_items.itemIds();
    return placed;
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
    return {{QStringLiteral("title"), entry->title},
            {QStringLiteral("subtitle"), favoriteEntrySubtitle(*entry)},
            {QStringLiteral("coverUrl"), entry->coverUrl}};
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
                             .removeFromCollection(collection.id, entry->itemId);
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
