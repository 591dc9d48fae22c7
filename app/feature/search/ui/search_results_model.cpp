/*
 * Serves the loaded hits to a list view, role by role, from its own copy. The rows change only
 * through update(). Whether a hit is liked is not stored with it but asked of the liked test at
 * each read, so a change in the favourites has to be announced through refreshLiked().
 */
#include "app/feature/search/ui/search_results_model.h"

#include <QHash>
#include <QVariant>
#include <utility>

namespace varnette::app {

SearchResultsModel::SearchResultsModel(QObject* parent)
    : PagedListModel(parent) {}

int SearchResultsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is one of its rows, and a row has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size()) {
        return {};
    }
    const SearchResultItem& item = m_items.at(index.row());
    switch (role) {
    case AidRole:
        return item.aid;
    case BvidRole:
        return item.bvid;
    case Qt::DisplayRole:
    // The title also answers the display role, for views that ask by Qt's standard roles;
    // roleNames() gives QML no name for that one.
    case TitleRole:
        return item.title;
    case AuthorRole:
        return item.author;
    case CoverUrlRole:
        return item.coverUrl;
    case DurationTextRole:
        return item.durationText;
    case PlayCountTextRole:
        return item.playCountText;
    case DanmakuCountTextRole:
        return item.danmakuCountText;
    case PublishTimeTextRole:
        return item.publishTimeText;
    case TypeNameRole:
        return item.typeName;
    case IsLikedRole:
        return m_likedTest ? m_likedTest(item) : false;
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const {
    return {{AidRole, "aid"},
            {BvidRole, "bvid"},
            {TitleRole, "title"},
            {AuthorRole, "author"},
            {CoverUrlRole, "coverUrl"},
            {DurationTextRole, "durationText"},
            {PlayCountTextRole, "playCountText"},
            {DanmakuCountTextRole, "danmakuCountText"},
            {PublishTimeTextRole, "publishTimeText"},
            {TypeNameRole, "typeName"},
            {IsLikedRole, "isLiked"}};
}

void SearchResultsModel::update(const QList<SearchResultItem>& results) {
    // A hit is identified by this pair; its title and counts play no part in the key.
    replaceRows(m_items, results,
                [](const SearchResultItem& item) { return std::pair(item.aid, item.bvid); });
}

void SearchResultsModel::setLikedTest(LikedTest test) {
    m_likedTest = std::move(test);
    refreshLiked();
}

void SearchResultsModel::refreshLiked() {
    // An empty list has no last row: the end index would be -1.
    if (!m_items.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(static_cast<int>(m_items.size() - 1)), {IsLikedRole});
    }
}

std::optional<SearchResultItem> SearchResultsModel::itemAt(int row) const {
    if (row < 0 || row >= m_items.size()) {
        return std::nullopt;
    }
    return m_items.at(row);
}

} // namespace varnette::app
