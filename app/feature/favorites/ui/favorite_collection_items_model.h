#pragma once

#include "app/feature/favorites/domain/favorite_entry.h"
#include "platform/state/keyed_list_model.h"

#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnette::app {

// "author · P<page> · page title · duration": the author always (even empty), the others when
// they hold something.
QString favoriteEntrySubtitle(const FavoriteEntry& entry);

// The rows of a collection page, a row's identity being its item id. A removal, a like, a
// narrower or a wider query is told row range by row range, up to a few dozen ranges; another
// order resets the rows.
class FavoriteCollectionItemsModel : public state::KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The items of a collection page")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { ItemIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, CoverUrlRole };

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void update(const QList<FavoriteEntry>& entries);
    // One row's change, known by its row: told as such, the rows edited without a copy when
    // the model alone holds them.
    void insertEntry(qsizetype row, FavoriteEntry entry);
    void removeEntryAt(qsizetype row);
    void setEntryAt(qsizetype row, FavoriteEntry entry);
    const QList<FavoriteEntry>& entries() const { return m_entries; }
    std::optional<FavoriteEntry> entryAt(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    QList<FavoriteEntry> m_entries;
};

} // namespace varnette::app
