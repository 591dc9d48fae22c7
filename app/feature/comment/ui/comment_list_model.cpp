/*
 * Keeps the comments and builds a card from one each time a view asks for its row, with the place
 * fixed at construction.
 */
#include "app/feature/comment/ui/comment_list_model.h"

namespace varnette::app {

CommentListModel::CommentListModel(CommentCardPlace place, QObject* parent)
    : PagedListModel(parent)
    , m_place(place) {}

int CommentListModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children; a valid parent must give 0, or the flat list would look like a tree.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant CommentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_items.size() || role != CardRole) {
        return {};
    }
    return QVariant::fromValue(commentCardData(m_items.at(index.row()), m_place));
}

QHash<int, QByteArray> CommentListModel::roleNames() const {
    return {{CardRole, "card"}};
}

void CommentListModel::update(const QList<CommentItem>& items) {
    // The rpid is the row's key, so a comment whose like count changed still counts as the same
    // one.
    replaceRows(m_items, items, [](const CommentItem& item) { return item.rpid; });
}

std::optional<CommentItem> CommentListModel::itemAt(int row) const {
    if (row < 0 || row >= m_items.size()) {
        return std::nullopt;
    }
    return m_items.at(row);
}

} // namespace varnette::app
