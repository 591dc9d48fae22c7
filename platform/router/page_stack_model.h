#pragma once

#include "platform/router/page_stack_state.h"
#include "platform/state/keyed_list_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnette::router {

// The page holders of one navigator stack for PageStack.qml, one row per holder, bottom
// first: a holder's z is its row. The renderer keeps one item per row while the row lives,
// runs the transition a row's entry asks for and reports its end; this model decides which
// page enters, leaves, shows and goes.
class PageStackModel : public state::KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    // RouteMatch values, bottom first.
    Q_PROPERTY(QVariantList pages READ pages WRITE setPages NOTIFY pagesChanged)
    // Whether a page added to the empty stack runs its transition.
    Q_PROPERTY(bool entersOverNothing READ entersOverNothing WRITE setEntersOverNothing NOTIFY
                   entersOverNothingChanged)
    // A page covers the whole stack and no transition is running.
    Q_PROPERTY(bool covering READ covering NOTIFY coveringChanged)
public:
    enum Role {
        // The holder's PageStackEntry.
        EntryRole = Qt::UserRole + 1,
        PageKeyRole,
    };

    explicit PageStackModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariantList pages() const { return m_pages; }
    void setPages(const QVariantList& pages);
    bool entersOverNothing() const { return m_entersOverNothing; }
    void setEntersOverNothing(bool entersOverNothing);
    bool covering() const { return m_state.covering(); }
    const PageStackState& state() const { return m_state; }

    // The renderer ran the transition with that id to its end.
    Q_INVOKABLE void transitionFinished(int transitionId);

Q_SIGNALS:
    void pagesChanged();
    void entersOverNothingChanged();
    void coveringChanged();

private:
    // Takes the new state whole and tells the view row by row what changed.
    void replaceState(PageStackState next);

    QVariantList m_pages;
    bool m_entersOverNothing = false;
    PageStackState m_state;
    bool m_replacing = false;
};

} // namespace varnette::router
