#pragma once

#include "app/feature/favorites/domain/favorite_entry.h"
#include "platform/state/keyed_list_model.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnette::app {

// "author · P<page> · page title · duration": the author always (even empty), the others when
// they hold something.
QString favoriteEntrySubtitle(const FavoriteEntry& entry);

// The rows of a collection page, a row's identity being its item id. A row holds its item id
// alone: what a view asks of it is read from the favourites' entry of that id, so a page of
// 100,000 items keeps no second copy of them. A removal, a like, a narrower or a wider query is
// told row range by row range, up to a few dozen ranges; another order resets the rows.
class FavoriteCollectionItemsModel : public state::KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The items of a collection page")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { ItemIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, CoverUrlRole };
    // The entry of an item id, or null when there is none.
    using EntryLookup = std::function<const FavoriteEntry*(const QString& itemId)>;

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Where the rows' entries are read; the rows show nothing without it.
    void setLookup(EntryLookup lookup) { m_lookup = std::move(lookup); }
    void update(const QStringList& itemIds);
    // Every row's entry may have changed (the entries were read anew): told as one range.
    void refreshAll();
    // One row's change, known by its row: told as such, the rows edited without a copy when
    // the model alone holds them.
    void insertItem(qsizetype row, QString itemId);
    void removeItemAt(qsizetype row);
    void refreshItemAt(qsizetype row);
    const QStringList& itemIds() const { return m_itemIds; }
    std::optional<FavoriteEntry> entryAt(int row) const;
    // The rows' entries, in order (read through the lookup).
    QList<FavoriteEntry> entries() const;

Q_SIGNALS:
    void countChanged();

private:
    const FavoriteEntry* entryOf(qsizetype row) const;

    QStringList m_itemIds;
    EntryLookup m_lookup;
};

} // namespace varnette::app
