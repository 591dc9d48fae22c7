#pragma once

#include "platform/router/page_outcome.h"
#include "platform/router/route.h"
#include "platform/router/route_match.h"
#include "platform/router/route_matcher.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

namespace varnette::router {

// The navigation state of the application: a root navigator stack and, when the table has a
// shell, one stack per shell branch. The shell lies under the root stack for the whole run:
// with no root pages the current branch shows; root pages cover it and leave every branch
// stack as it was. Without a shell the root stack is the only one and keeps at least one page.
//
// Every operation settles the stacks, then emits pagesChanged (and currentLocationChanged when
// the top page's path changed), and only then resolves the pushes of the pages it removed.
class Router : public QObject {
    Q_OBJECT
public:
    // Turns the platform's initial location into the one to start at, e.g. "/" into "/home".
    using LocationRewrite = std::function<QString(const QString& location)>;

    // The initial location reaches the rewrite with "/" for an empty path. Throws
    // InvalidRouteTable.
    Router(RouteTable table, const QString& initialLocation, const LocationRewrite& rewrite = {},
           QObject* parent = nullptr);
    // Resolves the pushes still waiting, with no result.
    ~Router() override;

    // Puts the location's page on top: on the root navigator when its route is placed there,
    // otherwise on the navigator now on top (the root one while root pages show, else the
    // current branch). Completes when that page leaves the stack, with its pop result, or with
    // no result when go() or goBranch() removed it.
    QCoro::Task<QVariant> push(QString location, QVariant extra = {});
    // Replaces the stack of the location's navigator with the location's route and its
    // ancestors; for a branch location the branch becomes current and the root pages go.
    // Leading pages equal to those already there (same route, location and extra) stay.
    void go(const QString& location, const QVariant& extra = {});
    // Removes the top page of the navigator on top, which completes its push with `result`.
    // Answers false, changing nothing, when there is nothing to pop.
    bool pop(const QVariant& result = {});
    bool canPop() const;
    // Shows the shell's branch `index` with the stack it kept, or back at its initial location.
    // Like go(), it removes the root pages.
    void goBranch(int index, bool initialLocation = false);

    // The path (without its query) of the page on top.
    QString currentLocation() const;
    // The branch the shell shows; kRootNavigator without a shell.
    int currentBranch() const { return m_currentBranch; }
    int branchCount() const { return m_matcher.branchCount(); }
    bool hasShell() const { return branchCount() > 0; }
    // Bottom first.
    const QList<RouteMatch>& rootPages() const { return m_rootPages; }
    const QList<RouteMatch>& branchPages(int index) const { return m_branchPages.at(index); }
    const RouteMatcher& matcher() const { return m_matcher; }

Q_SIGNALS:
    // A stack or the current branch changed.
    void pagesChanged();
    void currentLocationChanged(const QString& location);

private:
    // Replaces a stack, keeping the leading pages that stay the same; answers the removed ones.
    QList<RouteMatch> replaceStack(QList<RouteMatch>& stack, QList<RouteMatch> next);
    QList<RouteMatch> replaceWithLocation(const QString& location, const QVariant& extra);
    QList<RouteMatch> resetBranch(int index);
    QString takePageKey();
    void publish(const QString& locationBefore, const QList<RouteMatch>& removed,
                 const QVariant& result = {});

    RouteMatcher m_matcher;
    QList<RouteMatch> m_rootPages;
    std::vector<QList<RouteMatch>> m_branchPages;
    int m_currentBranch = kRootNavigator;
    quint64 m_nextPageKey = 1;
    // The pushed pages still on a stack, by page key.
    std::map<QString, std::shared_ptr<PageOutcome>> m_outcomes;
};

} // namespace varnette::router
