#pragma once

#include "app/feature/comment/domain/comment_item.h"
#include "app/feature/comment/ui/comment_card_data.h"

#include <QAbstractListModel>
#include <QList>
#include <optional>

namespace varnette::app {

// Comments as a list view shows them, one card per row (role "card"). A page that extends
// the list arrives as inserted rows, so the view keeps its place and its delegates; a list
// that no longer starts with the rows shown (a refresh, another order) resets it.
class CommentListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { CardRole = Qt::UserRole + 1 };

    explicit CommentListModel(CommentCardPlace place, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void update(const QList<CommentItem>& items);
    std::optional<CommentItem> itemAt(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    CommentCardPlace m_place;
    QList<CommentItem> m_items;
};

} // namespace varnette::app
