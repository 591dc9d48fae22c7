/*
 * Keeps the root and branch stacks and completes the pushes whose pages leave them. An operation
 * notes the location on top, changes the stacks and hands publish() the pages it removed; the
 * constructor fills the stacks without signals. The page key links a stack entry to the outcome
 * its push awaits, so a page that stays must keep its key.
 */
#include "platform/router/router.h"

#include <QLoggingCategory>

namespace varnette::router {

Q_LOGGING_CATEGORY(lcRouter, "varnette.router")

namespace {

// Keys are left out, as the next page has none yet. An ancestor's location has no query: with
// "/profile?tab=1" showing, going to a child of "/profile" replaces that page, since "/profile"
// differs from its location.
bool isSamePage(const RouteMatch& kept, const RouteMatch& next) {
    return kept.routeId == next.routeId && kept.noRoute == next.noRoute &&
           kept.location == next.location && kept.extra == next.extra;
}

} // namespace

Router::Router(RouteTable table, const QString& initialLocation, const LocationRewrite& rewrite,
               QObject* parent)
    : QObject(parent)
    , m_matcher(std::move(table))
    , m_branchPages(static_cast<std::size_t>(m_matcher.branchCount())) {
    if (hasShell()) {
        m_currentBranch = 0;
    }
    const QString start = parseLocation(initialLocation).text();
    replaceWithLocation(rewrite ? rewrite(start) : start, {});
    // A start on the root navigator leaves the branch empty, but it needs a page to show once the
    // root pages are popped.
    if (hasShell() && m_branchPages[m_currentBranch].isEmpty()) {
        resetBranch(m_currentBranch);
    }
}

Router::~Router() {
    // Takes the map out first, so the loop walks one that nothing else can reach while pushes are
    // resolved.
    auto outcomes = std::exchange(m_outcomes, {});
    for (auto& [key, outcome] : outcomes) {
        outcome->resolve({});
    }
}

QCoro::Task<QVariant> Router::push(QString location, QVariant extra) {
    RouteMatch page = m_matcher.match(location).last();
    page.extra = std::move(extra);
    if (page.navigator != kRootNavigator) {
        // The route's own branch doesn't count: a page of branch 1 pushed while branch 0 is on top
        // gets navigator 0.
        page.navigator = m_rootPages.isEmpty() ? m_currentBranch : kRootNavigator;
    }
    page.pageKey = takePageKey();
    auto outcome = std::make_shared<PageOutcome>();
    // Registered before the signals, as a slot may already remove the page.
    m_outcomes.emplace(page.pageKey, outcome);

    const QString before = currentLocation();
    if (page.navigator == kRootNavigator) {
        m_rootPages.append(page);
    } else {
        m_branchPages[page.navigator].append(page);
    }
    publish(before, {});
    co_return co_await outcome->wait();
}

void Router::go(const QString& location, const QVariant& extra) {
    const QString before = currentLocation();
    const QList<RouteMatch> removed = replaceWithLocation(location, extra);
    publish(before, removed);
}

bool Router::pop(const QVariant& result) {
    if (!canPop()) {
        return false;
    }
    const QString before = currentLocation();
    // canPop() has made sure that the chosen stack has a page. Without a shell that is the root
    // stack, so a current branch of -1 is not used as an index.
    QList<RouteMatch>& stack = m_rootPages.isEmpty() ? m_branchPages[m_currentBranch] : m_rootPages;
    const RouteMatch popped = stack.takeLast();
    publish(before, {popped}, result);
    return true;
}

bool Router::canPop() const {
    if (!hasShell()) {
        return m_rootPages.size() > 1;
    }
    return !m_rootPages.isEmpty() || m_branchPages[m_currentBranch].size() > 1;
}

void Router::goBranch(int index, bool initialLocation) {
    if (index < 0 || index >= branchCount()) {
        qCWarning(lcRouter) << "no shell branch" << index << "among" << branchCount();
        return;
    }
    const QString before = currentLocation();
    QList<RouteMatch> removed = replaceStack(m_rootPages, {});
    m_currentBranch = index;
    // A branch other than the starting one has no pages until it is first opened.
    if (initialLocation || m_branchPages[index].isEmpty()) {
        removed += resetBranch(index);
    }
    publish(before, removed);
}

QString Router::currentLocation() const {
    if (!m_rootPages.isEmpty()) {
        return m_rootPages.last().path;
    }
    if (hasShell() && !m_branchPages[m_currentBranch].isEmpty()) {
        return m_branchPages[m_currentBranch].last().path;
    }
    return {};
}

QList<RouteMatch> Router::replaceStack(QList<RouteMatch>& stack, QList<RouteMatch> next) {
    qsizetype kept = 0;
    // Stops at the first difference: [A, B, C] replaced by [A, D] keeps A with its key, gives D a
    // new key and answers [B, C].
    while (kept < stack.size() && kept < next.size() && isSamePage(stack[kept], next[kept])) {
        next[kept] = stack[kept];
        ++kept;
    }
    for (qsizetype i = kept; i < next.size(); ++i) {
        next[i].pageKey = takePageKey();
    }
    QList<RouteMatch> removed = stack.mid(kept);
    stack = std::move(next);
    return removed;
}

QList<RouteMatch> Router::replaceWithLocation(const QString& location, const QVariant& extra) {
    QList<RouteMatch> chain = m_matcher.match(location);
    chain.last().extra = extra;
    QList<RouteMatch> onRoot;
    QList<RouteMatch> onBranch;
    for (const RouteMatch& page : chain) {
        (page.navigator == kRootNavigator ? onRoot : onBranch).append(page);
    }
    QList<RouteMatch> removed;
    // A chain lies on both navigators when a branch route has a child placed on the root one. A
    // chain wholly on the root leaves the current branch and its stack alone.
    if (!onBranch.isEmpty()) {
        m_currentBranch = onBranch.first().navigator;
        removed += replaceStack(m_branchPages[m_currentBranch], onBranch);
    }
    removed += replaceStack(m_rootPages, onRoot);
    return removed;
}

QList<RouteMatch> Router::resetBranch(int index) {
    QList<RouteMatch> pages;
    for (const RouteMatch& page : m_matcher.match(m_matcher.branchInitialLocation(index))) {
        if (page.navigator == index) {
            pages.append(page);
        }
    }
    return replaceStack(m_branchPages[index], pages);
}

QString Router::takePageKey() {
    return QStringLiteral("page-%1").arg(m_nextPageKey++);
}

void Router::publish(const QString& locationBefore, const QList<RouteMatch>& removed,
                     const QVariant& result) {
    // Outcomes leave the map before the signals, so navigation started by a slot can't find them
    // again. A page that was not pushed has none and is passed over.
    std::vector<std::shared_ptr<PageOutcome>> finished;
    for (const RouteMatch& page : removed) {
        if (auto found = m_outcomes.find(page.pageKey); found != m_outcomes.end()) {
            finished.push_back(std::move(found->second));
            m_outcomes.erase(found);
        }
    }
    Q_EMIT pagesChanged();
    const QString location = currentLocation();
    if (location != locationBefore) {
        Q_EMIT currentLocationChanged(location);
    }
    for (const auto& outcome : finished) {
        outcome->resolve(result);
    }
}

} // namespace varnette::router
