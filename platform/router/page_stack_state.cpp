/*
 * Answers questions about a stack's holders and writes holders, roles and whole states as readable
 * text.
 */
#include "platform/router/page_stack_state.h"

#include <QStringList>
#include <algorithm>

namespace varnette::router {

QString toString(PageRole role) {
    switch (role) {
    case PageRole::Top:
        return QStringLiteral("top");
    case PageRole::Entering:
        return QStringLiteral("entering");
    case PageRole::Leaving:
        return QStringLiteral("leaving");
    case PageRole::Beneath:
        return QStringLiteral("beneath");
    case PageRole::Hidden:
        return QStringLiteral("hidden");
    }
    // Reached only by a value outside the roles above; without a default label the compiler can
    // warn when a new role has no case.
    return QStringLiteral("unknown");
}

// The free toString() is called with its namespace because this member of the same name hides it.
QString PageStackEntry::toString() const {
    const auto yesNo = [](bool value) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    };
    return QStringLiteral(
               "PageStackEntry(pageKey=%1, role=%2, shown=%3, inStack=%4, transitionId=%5)")
        .arg(page.pageKey, router::toString(role), yesNo(shown), yesNo(inStack))
        .arg(transitionId);
}

bool PageStackState::covering() const {
    // Both tests are needed. A page entering over another leaves two holders shown, so the count
    // fails; a page entering over nothing is the only one shown, but its role is Entering and not
    // Top. An empty stack counts 0 and does not cover.
    const auto shown = std::count_if(entries.cbegin(), entries.cend(),
                                     [](const PageStackEntry& entry) { return entry.shown; });
    return shown == 1 && std::any_of(entries.cbegin(), entries.cend(),
                                     [](const auto& entry) { return entry.role == PageRole::Top; });
}

// Gives -1 for a key that no holder has, by which arrangePages() tells a new page from one it
// already holds.
qsizetype PageStackState::indexOf(const QString& pageKey) const {
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries[index].page.pageKey == pageKey) {
            return index;
        }
    }
    return -1;
}

QString PageStackState::toString() const {
    QStringList parts;
    for (const PageStackEntry& entry : entries) {
        parts.append(entry.toString());
    }
    return QStringLiteral("PageStackState(drawn=%1, lastTransitionId=%2, entries=[%3])")
        .arg(drawn ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(lastTransitionId)
        .arg(parts.join(QStringLiteral(", ")));
}

} // namespace varnette::router
