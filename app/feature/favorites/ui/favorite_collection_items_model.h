#pragma once

#include "app/feature/favorites/domain/favorite_entry.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnette::app {

// "author · P<page> · page title · duration": the author always (even empty), the others when
// they hold something.
QString favoriteEntrySubtitle(const FavoriteEntry& entry);

// The rows of a collection page. A new list that only drops rows of the old one (a removal,
// a narrower query) or only adds rows to it (a wider query) is told row range by row range, up
// to a few dozen ranges; anything else resets the rows.
class FavoriteCollectionItemsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The items of a collection page")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { ItemIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, CoverUrlRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void update(QList<FavoriteEntry> entries);
    const QList<FavoriteEntry>& entries() const { return m_entries; }
    std::optional<FavoriteEntry> entryAt(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    bool removeTo(const QList<FavoriteEntry>& next);
    bool insertTo(const QList<FavoriteEntry>& next);

    QList<FavoriteEntry> m_entries;
};

} // namespace varnette::app
