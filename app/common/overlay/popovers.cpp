/*
 * Keeps the open pop-overs as weak pointers, newest at the end, so one destroyed without calling
 * remove() reads as null instead of dangling. Readers skip such nulls, while push() and remove()
 * purge them. A destruction by itself emits no openCountChanged; the signal comes from those two
 * calls.
 */
#include "app/common/overlay/popovers.h"

#include "app/common/overlay/anchored_popover_controller.h"

#include <QCoreApplication>
#include <QJSEngine>

namespace varnette::app {

Popovers::Popovers(QObject* parent)
    : QObject(parent) {}

Popovers* Popovers::instance() {
    static QPointer<Popovers> shared;
    // The QPointer turns null once the application object has deleted the instance, and a later
    // call then builds a new one.
    if (!shared) {
        shared = new Popovers(QCoreApplication::instance());
    }
    return shared;
}

Popovers* Popovers::create(QQmlEngine*, QJSEngine*) {
    Popovers* popovers = instance();
    QJSEngine::setObjectOwnership(popovers, QJSEngine::CppOwnership);
    return popovers;
}

int Popovers::openCount() const {
    int count = 0;
    for (const auto& popover : m_open) {
        count += popover ? 1 : 0;
    }
    return count;
}

AnchoredPopoverController* Popovers::topmost() const {
    for (auto it = m_open.crbegin(); it != m_open.crend(); ++it) {
        if (*it) {
            return *it;
        }
    }
    return nullptr;
}

void Popovers::closeTopmost() {
    if (AnchoredPopoverController* top = topmost()) {
        top->close();
    }
}

void Popovers::push(AnchoredPopoverController* popover) {
    dropDestroyed();
    // A pop-over pushed again moves to the end: pushing A onto [A, B] gives [B, A].
    m_open.removeAll(popover);
    m_open.append(popover);
    Q_EMIT openCountChanged();
}

void Popovers::remove(AnchoredPopoverController* popover) {
    // Taken before both removals, so purging a destroyed entry is announced too, even if `popover`
    // was not listed.
    const qsizetype before = m_open.size();
    m_open.removeAll(popover);
    dropDestroyed();
    if (m_open.size() != before) {
        Q_EMIT openCountChanged();
    }
}

void Popovers::dropDestroyed() {
    m_open.removeIf([](const QPointer<AnchoredPopoverController>& popover) { return !popover; });
}

} // namespace varnette::app
