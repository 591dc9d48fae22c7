/*
 * Lists the user's collections for one playable item and adds the item to a chosen one. Attaching
 * subscribes to the favourites; a change there or a new item runs the same refresh, which rebuilds
 * the rows and signals only when they differ. Adding runs as a coroutine that reads the current
 * favourites itself, not the rows, and ends in a toast. Both paths need an item and an active
 * subscription, and without them they give no rows and do nothing.
 */
#include "app/feature/player/ui/collection/player_collection_sheet_model.h"

#include "app/common/screen_container.h"
#include "app/common/toast_util.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/router/route_extras.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QPointer>
#include <algorithm>
#include <exception>

namespace varnette::app {

QString PlayerCollectionRow::countText() const {
    return QString::number(count) +
           (contains ? QStringLiteral(" 首 · 已收藏") : QStringLiteral(" 首"));
}

QList<PlayerCollectionRow> playerCollectionRows(const FavoritesState& state,
                                                const PlayableItem& item) {
    // Sorting works on this copy, so the order within the state stays as it was.
    QList<FavoriteCollection> collections;
    for (const FavoriteCollection& collection : state.collections) {
        if (collection.id != QStringLiteral("liked")) {
            collections.append(collection);
        }
    }
    // The comparison is reversed to put the latest update first; collections updated at the same
    // microsecond keep their order from the state.
    std::stable_sort(collections.begin(), collections.end(),
                     [](const FavoriteCollection& a, const FavoriteCollection& b) {
                         return b.updatedAt.microsecondsSinceEpoch() <
                                a.updatedAt.microsecondsSinceEpoch();
                     });
    QList<PlayerCollectionRow> rows;
    for (const FavoriteCollection& collection : collections) {
        rows.append({collection.id, collection.name, state.itemCountForCollection(collection.id),
                     state.containsItemInCollection(collection.id, item)});
    }
    return rows;
}

PlayerCollectionSheetModel::PlayerCollectionSheetModel(QObject* parent)
    : QObject(parent) {}

PlayerCollectionSheetModel::~PlayerCollectionSheetModel() = default;

// QML calls this once the element's initial properties are set. Without a current container the
// model stays unattached and its list empty.
void PlayerCollectionSheetModel::componentComplete() {
    if (state::ProviderContainer* container = ScreenContainer::current()) {
        attach(*container);
    }
}

void PlayerCollectionSheetModel::attach(state::ProviderContainer& container) {
    // Kept as a plain pointer, so the container has to outlive its use by this model.
    m_container = &container;
    try {
        m_favoritesSubscription = container.listen(
            favoritesControllerProvider,
            [this](const std::optional<FavoritesState>&, const FavoritesState&) { refresh(); },
            {.fireImmediately = true, .tellsPrevious = false});
    } catch (const std::exception& error) {
        m_logger.w(QStringLiteral("The collections cannot be listed: ") +
                   QString::fromUtf8(error.what()));
    }
}

QVariant PlayerCollectionSheetModel::item() const {
    return m_item ? QVariant::fromValue(*m_item) : QVariant();
}

void PlayerCollectionSheetModel::setItem(const QVariant& item) {
    std::optional<PlayableItem> next = playerRouteItem(item);
    // Setting an equal item again, as a re-evaluated binding may do, signals nothing and rebuilds
    // nothing.
    if (next == m_item) {
        return;
    }
    m_item = std::move(next);
    // Handlers of this signal still see the previous item's rows, since the refresh comes after
    // it.
    Q_EMIT itemChanged();
    refresh();
}

void PlayerCollectionSheetModel::refresh() {
    QList<PlayerCollectionRow> rows;
    // An active subscription implies that attach has set the container, so the pointer needs no
    // check of its own here.
    if (m_item && m_favoritesSubscription.isActive()) {
        rows =
            playerCollectionRows(m_container->read(favoritesControllerProvider).state(), *m_item);
    }
    if (rows != m_rows) {
        m_rows = std::move(rows);
        Q_EMIT rowsChanged();
    }
}

QVariantList PlayerCollectionSheetModel::rows() const {
    QVariantList rows;
    for (const PlayerCollectionRow& row : m_rows) {
        rows.append(QVariant::fromValue(row));
    }
    return rows;
}

void PlayerCollectionSheetModel::addTo(const QString& collectionId) {
    async::spawn(addToCollection(collectionId), QStringLiteral("adding to a collection"));
}

// The id is taken by value because the coroutine can outlast the caller's string.
QCoro::Task<void> PlayerCollectionSheetModel::addToCollection(QString collectionId) {
    if (!m_container || !m_item || !m_favoritesSubscription.isActive()) {
        co_return;
    }
    FavoritesController& favorites = m_container->read(favoritesControllerProvider);
    const FavoritesState& now = favorites.state();
    // The name is copied before the coroutine can suspend, so the toast doesn't depend on the
    // state staying unchanged during the add. An id that matches no collection leaves it empty.
    QString name;
    for (const FavoriteCollection& collection : now.collections) {
        if (collection.id == collectionId) {
            name = collection.name;
        }
    }
    QString message;
    if (now.containsItemInCollection(collectionId, *m_item)) {
        message = QStringLiteral("已在“") + name + QStringLiteral("”歌单中");
    } else {
        // The model can be destroyed while the add is awaited. The guarded pointer then turns null
        // and the coroutine ends without a toast.
        QPointer<PlayerCollectionSheetModel> self(this);
        const bool added = co_await favorites.addToCollection(collectionId, *m_item);
        if (!self) {
            co_return;
        }
        message = added ? QStringLiteral("已添加到“") + name + QStringLiteral("”歌单")
                        : QStringLiteral("添加失败");
    }
    ToastUtil::show(message);
}

} // namespace varnette::app
