#pragma once

#include "platform/state/keyed_list_model.h"

#include <QList>
#include <algorithm>

namespace varnette::app {

// A list model over a list that grows page by page. A further page arrives as inserted rows,
// so a view keeps its scroll position and its delegates; a list that no longer starts with the
// rows shown is another list (a new search, a refresh, another order), even where rows recur,
// and resets them.
class PagedListModel : public state::KeyedListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    explicit PagedListModel(QObject* parent = nullptr);

Q_SIGNALS:
    void countChanged();

protected:
    // Puts `next` in place of `rows`, the list this model shows, and tells the views.
    template <typename Row, typename KeyOf>
    void replaceRows(QList<Row>& rows, const QList<Row>& next, KeyOf keyOf) {
        const qsizetype before = rows.size();
        const bool extends =
            next.size() >= before && std::equal(rows.cbegin(), rows.cend(), next.cbegin());
        if (extends) {
            state::KeyedListModel::replaceRows(rows, next, keyOf);
        } else {
            beginResetModel();
            rows = next;
            endResetModel();
        }
        if (rows.size() != before) {
            Q_EMIT countChanged();
        }
    }
};

} // namespace varnette::app
