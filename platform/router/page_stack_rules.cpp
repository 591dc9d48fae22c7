#include "platform/router/page_stack_rules.h"

#include <QSet>
#include <QString>

namespace varnette::router {

namespace {

// The holder of the page on top of the stack's list, or -1 for an empty stack.
qsizetype stackTopIndex(const QList<PageStackEntry>& entries) {
    for (qsizetype index = entries.size() - 1; index >= 0; --index) {
        if (entries[index].inStack) {
            return index;
        }
    }
    return -1;
}

void startTransition(PageStackState& state, qsizetype index, PageRole role) {
    state.entries[index].role = role;
    state.entries[index].transitionId = ++state.lastTransitionId;
}

// Shows the holders from the top down to the first one that is fully in, since a moving page
// lets what is under it show through; lets go of the removed pages that nothing needs; and
// names the roles of the pages at rest.
PageStackState settleHolders(PageStackState state) {
    // A removed page that is not leaving stays only as the ground of a page entering over it.
    QList<PageStackEntry> kept;
    bool enteringAbove = false;
    for (qsizetype index = state.entries.size() - 1; index >= 0; --index) {
        const PageStackEntry& entry = state.entries[index];
        if (!entry.inStack && !entry.leaving() && !enteringAbove) {
            continue;
        }
        enteringAbove = enteringAbove || entry.entering();
        kept.prepend(entry);
    }

    bool covered = false;
    for (qsizetype index = kept.size() - 1; index >= 0; --index) {
        kept[index].shown = !covered;
        covered = covered || !kept[index].moving();
    }
    kept.removeIf([](const PageStackEntry& entry) { return !entry.inStack && !entry.shown; });

    const qsizetype top = stackTopIndex(kept);
    for (qsizetype index = 0; index < kept.size(); ++index) {
        PageStackEntry& entry = kept[index];
        if (entry.moving()) {
            continue;
        }
        entry.role = !entry.shown   ? PageRole::Hidden
                     : index == top ? PageRole::Top
                                    : PageRole::Beneath;
    }
    state.entries = kept;
    return state;
}

PageStackEntry restingEntry(const RouteMatch& page) {
    PageStackEntry entry;
    entry.page = page;
    entry.role = PageRole::Hidden;
    return entry;
}

} // namespace

PageStackState arrangePages(const PageStackState& state, const QList<RouteMatch>& pages,
                            bool entersOverNothing) {
    PageStackState next = state;
    if (!state.drawn) {
        next.drawn = true;
        next.entries.clear();
        for (const RouteMatch& page : pages) {
            next.entries.append(restingEntry(page));
        }
        return settleHolders(next);
    }

    const qsizetype oldTop = stackTopIndex(state.entries);
    const QString oldTopKey = oldTop >= 0 ? state.entries[oldTop].page.pageKey : QString();
    const QString newTopKey = pages.isEmpty() ? QString() : pages.last().pageKey;

    QSet<QString> keys;
    for (const RouteMatch& page : pages) {
        keys.insert(page.pageKey);
    }
    for (qsizetype index = 0; index < next.entries.size(); ++index) {
        PageStackEntry& entry = next.entries[index];
        entry.inStack = keys.contains(entry.page.pageKey);
        // A page taken back while it leaves comes in again from where it is.
        if (entry.inStack && entry.leaving()) {
            startTransition(next, index, PageRole::Entering);
        }
    }
    // The new top page goes above everything, leaving pages included; any other new page
    // right above the page under it in the list.
    for (qsizetype position = 0; position < pages.size(); ++position) {
        const RouteMatch& page = pages[position];
        const qsizetype index = next.indexOf(page.pageKey);
        if (index >= 0) {
            next.entries[index].page = page;
        } else if (page.pageKey == newTopKey) {
            next.entries.append(restingEntry(page));
        } else {
            const qsizetype below = position > 0 ? next.indexOf(pages[position - 1].pageKey) : -1;
            next.entries.insert(below + 1, restingEntry(page));
        }
    }

    if (newTopKey != oldTopKey) {
        const bool newTopWasThere = !newTopKey.isEmpty() && state.indexOf(newTopKey) >= 0;
        if (!newTopKey.isEmpty() && !newTopWasThere) {
            // The old top, even when it is removed, stays under the new page until it is in.
            if (!oldTopKey.isEmpty() || entersOverNothing) {
                startTransition(next, next.indexOf(newTopKey), PageRole::Entering);
            }
        } else if (!oldTopKey.isEmpty()) {
            const qsizetype leaving = next.indexOf(oldTopKey);
            if (!next.entries[leaving].inStack && !next.entries[leaving].leaving()) {
                startTransition(next, leaving, PageRole::Leaving);
            }
        }
    }
    return settleHolders(next);
}

PageStackState finishTransition(const PageStackState& state, int transitionId) {
    PageStackState next = state;
    for (qsizetype index = 0; index < next.entries.size(); ++index) {
        PageStackEntry& entry = next.entries[index];
        if (!entry.moving() || entry.transitionId != transitionId) {
            continue;
        }
        if (entry.leaving()) {
            next.entries.removeAt(index);
        } else {
            entry.role = PageRole::Hidden;
        }
        return settleHolders(next);
    }
    return state;
}

} // namespace varnette::router
