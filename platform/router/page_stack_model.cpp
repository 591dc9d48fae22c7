#include "platform/router/page_stack_model.h"

#include "platform/router/page_stack_rules.h"

#include <QList>
#include <QMetaObject>
#include <QScopedValueRollback>

namespace varnette::router {

PageStackModel::PageStackModel(QObject* parent)
    : QAbstractListModel(parent) {}

int PageStackModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_state.entries.size());
}

QVariant PageStackModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const PageStackEntry& entry = m_state.entries.at(index.row());
    switch (role) {
    case EntryRole:
        return QVariant::fromValue(entry);
    case PageKeyRole:
        return entry.page.pageKey;
    default:
        return {};
    }
}

QHash<int, QByteArray> PageStackModel::roleNames() const {
    return {{EntryRole, "entry"}, {PageKeyRole, "pageKey"}};
}

void PageStackModel::setPages(const QVariantList& pages) {
    if (pages == m_pages && m_state.drawn) {
        return;
    }
    m_pages = pages;
    QList<RouteMatch> matches;
    matches.reserve(pages.size());
    for (const QVariant& page : pages) {
        matches.append(page.value<RouteMatch>());
    }
    replaceState(arrangePages(m_state, matches, m_entersOverNothing));
    Q_EMIT pagesChanged();
}

void PageStackModel::setEntersOverNothing(bool entersOverNothing) {
    if (entersOverNothing == m_entersOverNothing) {
        return;
    }
    m_entersOverNothing = entersOverNothing;
    Q_EMIT entersOverNothingChanged();
}

void PageStackModel::transitionFinished(int transitionId) {
    if (m_replacing) {
        // A holder whose transition ends as it starts reports while the rows still change.
        QMetaObject::invokeMethod(
            this, [this, transitionId] { transitionFinished(transitionId); }, Qt::QueuedConnection);
        return;
    }
    replaceState(finishTransition(m_state, transitionId));
}

void PageStackModel::replaceState(PageStackState next) {
    if (next == m_state) {
        return;
    }
    const bool wasCovering = m_state.covering();
    const QScopedValueRollback replacing(m_replacing, true);
    QList<PageStackEntry>& rows = m_state.entries;
    // The rules only drop and insert holders, never reorder them: rows go, rows come, and the
    // holders that stay keep their items.
    for (qsizetype row = rows.size() - 1; row >= 0; --row) {
        if (next.indexOf(rows[row].page.pageKey) < 0) {
            beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
            rows.removeAt(row);
            endRemoveRows();
        }
    }
    for (qsizetype row = 0; row < next.entries.size(); ++row) {
        const PageStackEntry& entry = next.entries[row];
        if (row < rows.size() && rows[row].page.pageKey == entry.page.pageKey) {
            if (rows[row] != entry) {
                rows[row] = entry;
                const QModelIndex changed = index(static_cast<int>(row));
                Q_EMIT dataChanged(changed, changed);
            }
        } else if (m_state.indexOf(entry.page.pageKey) < 0) {
            beginInsertRows({}, static_cast<int>(row), static_cast<int>(row));
            rows.insert(row, entry);
            endInsertRows();
        } else {
            // Not something the rules produce; a reset keeps the view consistent all the same.
            beginResetModel();
            m_state = next;
            endResetModel();
            break;
        }
    }
    m_state = std::move(next);
    if (m_state.covering() != wasCovering) {
        Q_EMIT coveringChanged();
    }
}

} // namespace varnette::router
