#pragma once

#include "app/common/paged_list_model.h"
#include "app/feature/comment/domain/comment_item.h"
#include "app/feature/comment/ui/comment_card_data.h"

#include <QList>
#include <optional>

namespace varnette::app {

// Comments as a list view shows them, one card per row (role "card"); a further page arrives
// as inserted rows, a refresh or another order resets them.
class CommentListModel : public PagedListModel {
    Q_OBJECT

public:
    enum Role { CardRole = Qt::UserRole + 1 };

    explicit CommentListModel(CommentCardPlace place, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void update(const QList<CommentItem>& items);
    std::optional<CommentItem> itemAt(int row) const;

private:
    CommentCardPlace m_place;
    QList<CommentItem> m_items;
};

} // namespace varnette::app
