#pragma once

#include "app/common/app_logger.h"
#include "app/feature/favorites/domain/favorites_state.h"
#include "app/feature/player/domain/playable_item.h"
#include "platform/state/subscription.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

namespace varnette::app {

// One row of the "加到歌单" sheet.
struct PlayerCollectionRow {
    Q_GADGET
    QML_VALUE_TYPE(playerCollectionRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString countText READ countText CONSTANT)
    // True when the item is in it already.
    Q_PROPERTY(bool contains MEMBER contains CONSTANT)

public:
    QString id;
    QString name;
    qsizetype count = 0;
    bool contains = false;
    // The line under the name: the count and " 首", with " · 已收藏" when the item is in it.
    QString countText() const;
    friend bool operator==(const PlayerCollectionRow&, const PlayerCollectionRow&) = default;
};

// The user's own collections for an item: all but "liked", the most recently updated first.
QList<PlayerCollectionRow> playerCollectionRows(const FavoritesState& state,
                                                const PlayableItem& item);

// The sheet's list and its one action, the QML element `PlayerCollectionSheetModel`. It
// follows the favourites while it lives, so counts and marks change while the sheet is open.
// The page keeps it (not the sheet, which closes before the add is done), so the toast shows
// while the page does.
class PlayerCollectionSheetModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The PlayableItem to add, or null.
    Q_PROPERTY(QVariant item READ item WRITE setItem NOTIFY itemChanged)
    // PlayerCollectionRow values.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    explicit PlayerCollectionSheetModel(QObject* parent = nullptr);
    ~PlayerCollectionSheetModel() override;

    void attach(state::ProviderContainer& container);
    void classBegin() override {}
    void componentComplete() override;

    QVariant item() const;
    void setItem(const QVariant& item);
    QVariantList rows() const;

    // Adds the item to the collection unless it is in it already, and toasts the outcome.
    Q_INVOKABLE void addTo(const QString& collectionId);
    QCoro::Task<void> addToCollection(QString collectionId);

Q_SIGNALS:
    void itemChanged();
    void rowsChanged();

private:
    void refresh();

    AppLogger m_logger{QStringLiteral("PlayerCollectionSheet")};
    state::ProviderContainer* m_container = nullptr;
    state::Subscription m_favoritesSubscription;
    std::optional<PlayableItem> m_item;
    QList<PlayerCollectionRow> m_rows;
};

} // namespace varnette::app
