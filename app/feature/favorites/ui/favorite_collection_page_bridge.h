#pragma once

#include "app/common/screen_bridge.h"
#include "app/feature/favorites/domain/favorite_collection.h"
#include "app/feature/favorites/domain/favorites_state.h"
#include "app/feature/favorites/logic/favorite_entry_filter.h"
#include "app/feature/favorites/ui/favorite_collection_items_model.h"
#include "app/feature/favorites/ui/favorite_collection_row_order.h"
#include "platform/state/followed.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class FavoritesController;

// One favourites collection's page as QML sees it, the element `FavoriteCollectionPageBridge`:
// it follows the favourites while it lives and shows the collection of `collectionId`, its
// items newest added first, filtered by the query as the user types. Each property notifies
// only on its own change; the rows are a list model told of removals and of a narrower or
// wider query row range by row range. The rows of a collection read whole (the page's open,
// another collection, a reload) are put in order on a worker thread and arrive a moment later;
// meanwhile `hasItems` tells from the collection's count whether rows are coming. Playing is by row
// of the shown list; the action sheet's actions are by item id, so a list that changes while the
// sheet is open cannot turn them to another item.
class FavoriteCollectionPageBridge : public ScreenBridge {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        QString collectionId READ collectionId WRITE setCollectionId NOTIFY collectionIdChanged)
    // Whether the favourites hold that collection; the page is "歌单不存在" otherwise.
    Q_PROPERTY(bool exists READ exists NOTIFY collectionChanged)
    Q_PROPERTY(QString collectionName READ collectionName NOTIFY collectionChanged)
    Q_PROPERTY(bool isLikedCollection READ isLikedCollection NOTIFY collectionChanged)
    // Whether the collection holds any item (before the query).
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY hasItemsChanged)
    // Whether the collection's rows are being read (or were never read); the rows shown are
    // those of before.
    Q_PROPERTY(bool loadingRows READ loadingRows NOTIFY loadingRowsChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    // Whether the page is on screen in its shell; a page hidden and shown again (the same
    // collection opened again) starts with an empty query.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(varnette::app::FavoriteCollectionItemsModel* items READ items CONSTANT)

public:
    explicit FavoriteCollectionPageBridge(QObject* parent = nullptr);
    ~FavoriteCollectionPageBridge() override;

    QString collectionId() const { return m_collectionId; }
    // Another collection clears the query.
    void setCollectionId(const QString& collectionId);
    bool exists() const { return m_collection.has_value(); }
    QString collectionName() const { return m_collection ? m_collection->name : QString(); }
    bool isLikedCollection() const { return m_collection && m_collection->isLikedCollection(); }
    bool hasItems() const { return m_readPending ? m_rowsComing : !m_all.isEmpty(); }
    bool loadingRows() const { return m_readPending; }
    QString query() const { return m_query; }
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    FavoriteCollectionItemsModel* items() { return &m_items; }

    // The field's whole text, at every change.
    Q_INVOKABLE void setQuery(const QString& text);
    // Empties the query (the clear button; the page shown again).
    Q_INVOKABLE void clearQuery() { setQuery(QString()); }
    // The action sheet's header of a row: title, subtitle, coverUrl.
    Q_INVOKABLE QVariantMap rowSummary(int row) const;
    // The id of the row's item; empty for no row.
    Q_INVOKABLE QString itemIdAt(int row) const;
    // The collection's item of that id as a PlayableItem (for the "加到歌单" sheet); invalid
    // when the collection no longer holds it.
    Q_INVOKABLE QVariant playableItemOf(const QString& itemId) const;
    // Plays the shown rows as the queue, named after the collection, from `row`.
    Q_INVOKABLE void playAt(int row);
    Q_INVOKABLE void removeItem(const QString& itemId);
    Q_INVOKABLE void playNextItem(const QString& itemId);
    Q_INVOKABLE static void share();

    // The same calls for a caller that waits for them.
    QCoro::Task<void> play(int row);
    QCoro::Task<void> remove(QString itemId);
    QCoro::Task<void> playNext(QString itemId);

Q_SIGNALS:
    void collectionIdChanged();
    void collectionChanged();
    void hasItemsChanged();
    void loadingRowsChanged();
    void queryChanged();
    void shownChanged();

private:
    void attached(state::ProviderContainer& container) override;
    void take(const FavoritesState& state);
    // The state's last edit applied to the shown rows, by the items it touched; false when
    // the rows must be read anew.
    bool takeEdit(const FavoritesState& state);
    // Reads the collection's rows anew, on a worker; a read still running is dropped.
    void readRows(const FavoritesState& state);
    QCoro::Task<void> readRowsOnWorker(quint64 reading, QString collectionId,
                                       QList<FavoriteEntry> entries,
                                       QList<FavoriteMembership> memberships);
    void takeRows(QStringList itemIds, FavoriteCollectionRowOrder::AddedAt addedAt);
    void setReadPending(bool pending);
    // Rows of another collection go at once, so they never show under this one's header.
    void dropRowsOfAnotherCollection();
    void refilter();
    // The favourites' entry of the item, or null.
    const FavoriteEntry* findEntry(const QString& itemId) const;
    std::optional<FavoriteEntry> entryOf(const QString& itemId) const;

    state::Followed<FavoritesController> m_favorites;
    QString m_collectionId;
    std::optional<FavoriteCollection> m_collection;
    // The collection's item ids, newest added first; the entries stay in the favourites' state.
    QStringList m_all;
    // Of m_all, lower-cased once on the first query after it was read, then edited with it.
    QList<FavoriteEntrySearchText> m_searchTexts;
    // The times of m_all's items, by which an edit finds and places rows.
    FavoriteCollectionRowOrder m_order;
    QString m_rowsCollectionId; // whose rows m_all holds
    quint64 m_reading = 0;      // the last read started
    bool m_readPending = true;  // and before the first read
    bool m_rowsComing = false;  // while a read runs: whether the collection holds any item
    FavoritesChange m_seen;     // the change of the state last taken (its series and serial)
    QString m_query;
    bool m_shown = true;
    quint64 m_playRequests = 0; // the plays asked, so that the last one asked wins
    FavoriteCollectionItemsModel m_items;
};

} // namespace varnette::app
