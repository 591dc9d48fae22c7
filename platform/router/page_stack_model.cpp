/*
 * Turns page lists and transition reports into new stack states and passes the differences on to
 * the view as row changes. setPages() and transitionFinished() get the next state from the page
 * stack rules and hand it to replaceState(), through which each change of the holders goes. While
 * rows change, m_replacing is set, and a report that arrives then is queued.
 */
#include "platform/router/page_stack_model.h"

#include "platform/router/page_stack_rules.h"

#include <QList>
#include <QMetaObject>
#include <QScopedValueRollback>

namespace varnette::router {

PageStackModel::PageStackModel(QObject* parent)
    : KeyedListModel(parent) {}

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
    // While nothing is drawn, even an equal list, such as an empty first one, must reach
    // arrangePages(): it sets drawn, and pages that come later then count as added.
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
    // This also ends a report whose id names no running transition, as finishTransition() then
    // returns the state it was given.
    if (next == m_state) {
        return;
    }
    const bool wasCovering = m_state.covering();
    // Stays set until the function returns, so a report made from a coveringChanged handler is
    // queued too.
    const QScopedValueRollback replacing(m_replacing, true);
    // The rules only drop and insert holders, never reorder them, so the holders that stay keep
    // their items.
    replaceRows(m_state.entries, next.entries,
                [](const PageStackEntry& entry) { return entry.page.pageKey; });
    // Brings over the fields beside the entries as well, such as lastTransitionId, which
    // replaceRows() is not given.
    m_state = std::move(next);
    if (m_state.covering() != wasCovering) {
        Q_EMIT coveringChanged();
    }
}

} // namespace varnette::router
