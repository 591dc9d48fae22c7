#pragma once

#include <QAbstractListModel>
#include <QList>
#include <algorithm>

namespace varnette::app {

// A list model over a list that grows page by page. A new list that extends the rows shown
// arrives as inserted rows, so a view keeps its scroll position and its delegates; a list that
// no longer starts with the rows shown (a new search, a refresh, another order) resets them.
class PagedListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    explicit PagedListModel(QObject* parent = nullptr);

Q_SIGNALS:
    void countChanged();

protected:
    // Puts `next` in place of `rows`, the list this model shows, and tells the views.
    template <typename Row>
    void replaceRows(QList<Row>& rows, const QList<Row>& next) {
        const qsizetype shown = rows.size();
        const bool extends =
            next.size() >= shown && std::equal(rows.cbegin(), rows.cend(), next.cbegin());
        if (extends && next.size() == shown) {
            return;
        }
        if (extends) {
            beginInsertRows({}, static_cast<int>(shown), static_cast<int>(next.size()) - 1);
            rows = next;
            endInsertRows();
        } else {
            beginResetModel();
            rows = next;
            endResetModel();
        }
        Q_EMIT countChanged();
    }
};

} // namespace varnette::app
