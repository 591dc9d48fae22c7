#pragma once

#include "platform/state/keyed_list_model.h"

#include <QList>

namespace varnette::app {

// A list model over a list that grows page by page. A further page arrives as inserted rows,
// so a view keeps its scroll position and its delegates; a list that shares no row with the
// shown one (a new search, a refresh) resets them.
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
        if (state::KeyedListModel::replaceRows(rows, next, keyOf) && rows.size() != before) {
            Q_EMIT countChanged();
        }
    }
};

} // namespace varnette::app
