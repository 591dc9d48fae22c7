#pragma once

#include "platform/router/route_match.h"

#include <QList>
#include <QString>

namespace varnette::router {

// What a page holder of a navigator stack does at the moment.
enum class PageRole {
    // The page on top of the stack, fully in; it hides everything under it.
    Top,
    // Running its enter transition.
    Entering,
    // Removed from the stack and running its exit transition.
    Leaving,
    // Fully in and shown under a page that is entering or leaving.
    Beneath,
    // Fully in and covered: kept with its state, not drawn.
    Hidden,
};

QString toString(PageRole role);

// One page holder of a drawn stack. A holder lives from the moment its page is added until it
// has left the stack, or, for a page removed under others, until nothing shows it any more.
class PageStackEntry {
    Q_GADGET
    Q_PROPERTY(varnette::router::RouteMatch page MEMBER page)
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(bool entering READ entering)
    Q_PROPERTY(bool leaving READ leaving)
    Q_PROPERTY(int transitionId MEMBER transitionId)
public:
    RouteMatch page;
    PageRole role = PageRole::Top;
    // A page still moving under one that is fully in is not drawn, but keeps its transition.
    bool shown = true;
    // False once the page is no longer in the stack's list of pages.
    bool inStack = true;
    // Names the transition the role asks for; the renderer reports its end with this id. 0
    // while the page has run none.
    int transitionId = 0;

    bool entering() const { return role == PageRole::Entering; }
    bool leaving() const { return role == PageRole::Leaving; }
    bool moving() const { return entering() || leaving(); }

    QString toString() const;
    friend bool operator==(const PageStackEntry&, const PageStackEntry&) = default;
};

// The holders of one navigator stack as they are drawn, bottom first: a holder's z is its
// index.
class PageStackState {
public:
    QList<PageStackEntry> entries;
    // Set by the first list of pages, which shows at once without transitions.
    bool drawn = false;
    int lastTransitionId = 0;

    // Only the top page shows and no transition runs: what lies under the stack can't be seen.
    bool covering() const;
    // The index of the holder of that page, or -1.
    qsizetype indexOf(const QString& pageKey) const;

    QString toString() const;
    friend bool operator==(const PageStackState&, const PageStackState&) = default;
};

} // namespace varnette::router
