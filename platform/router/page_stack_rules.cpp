#include "platform/router/page_stack_rules.h"

#include <QSet>

namespace varnette::router {

// A port of the decisions PageStack.qml made in JavaScript, kept to show the tests against.

namespace {

qsizetype oldTopIndex(const PageStackState& state) {
    for (qsizetype index = state.entries.size() - 1; index >= 0; --index) {
        if (state.entries[index].inStack) {
            return index;
        }
    }
    return -1;
}

PageStackState oldSettle(PageStackState state) {
    const qsizetype top = oldTopIndex(state);
    const bool entering = top >= 0 && state.entries[top].entering();
    QList<PageStackEntry> kept;
    for (PageStackEntry entry : state.entries) {
        if (!entering && entry.role == PageRole::Beneath) {
            entry.role = PageRole::Hidden;
        }
        if (!entry.inStack && !entry.moving() && entry.role != PageRole::Beneath) {
            continue;
        }
        kept.append(entry);
    }
    state.entries = kept;
    const qsizetype newTop = oldTopIndex(state);
    for (qsizetype index = 0; index < state.entries.size(); ++index) {
        PageStackEntry& entry = state.entries[index];
        if (entry.moving() || entry.role == PageRole::Beneath) {
            continue;
        }
        entry.role = index == newTop ? PageRole::Top : PageRole::Hidden;
    }
    for (PageStackEntry& entry : state.entries) {
        entry.shown = entry.role != PageRole::Hidden;
    }
    return state;
}

} // namespace

PageStackState arrangePages(const PageStackState& state, const QList<RouteMatch>& pages,
                            bool entersOverNothing) {
    PageStackState next = state;
    QSet<QString> keys;
    for (const RouteMatch& page : pages) {
        keys.insert(page.pageKey);
    }
    const qsizetype topIndex = oldTopIndex(state);
    const QString previousKey = topIndex >= 0 ? state.entries[topIndex].page.pageKey : QString();
    next.entries.clear();
    for (PageStackEntry entry : state.entries) {
        if (!keys.contains(entry.page.pageKey)) {
            if (entry.inStack && entry.page.pageKey != previousKey &&
                entry.role != PageRole::Beneath) {
                continue;
            }
            entry.inStack = false;
        }
        next.entries.append(entry);
    }
    for (const RouteMatch& page : pages) {
        if (next.indexOf(page.pageKey) < 0) {
            PageStackEntry entry;
            entry.page = page;
            entry.role = PageRole::Hidden;
            next.entries.append(entry);
        }
    }
    const QString nextKey = pages.isEmpty() ? QString() : pages.last().pageKey;
    if (nextKey != previousKey) {
        const bool wasThere = !nextKey.isEmpty() && state.indexOf(nextKey) >= 0;
        for (PageStackEntry& entry : next.entries) {
            if (entry.role == PageRole::Beneath) {
                entry.role = PageRole::Hidden;
            }
        }
        const qsizetype previous = next.indexOf(previousKey);
        if (previous >= 0 && !next.entries[previous].inStack && (nextKey.isEmpty() || wasThere)) {
            next.entries[previous].role = PageRole::Leaving;
            next.entries[previous].transitionId = ++next.lastTransitionId;
        } else if (!nextKey.isEmpty() && !wasThere &&
                   (previous >= 0 || (state.drawn && entersOverNothing))) {
            if (previous >= 0) {
                next.entries[previous].role = PageRole::Beneath;
            }
            PageStackEntry& entering = next.entries[next.indexOf(nextKey)];
            entering.role = PageRole::Entering;
            entering.transitionId = ++next.lastTransitionId;
        }
    }
    next.drawn = true;
    return oldSettle(next);
}

PageStackState finishTransition(const PageStackState& state, int transitionId) {
    PageStackState next = state;
    for (PageStackEntry& entry : next.entries) {
        if (entry.moving() && entry.transitionId == transitionId) {
            entry.role = entry.inStack ? PageRole::Hidden : PageRole::Hidden;
        }
    }
    return oldSettle(next);
}

} // namespace varnette::router
