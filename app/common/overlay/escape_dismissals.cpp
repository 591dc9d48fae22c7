/*
 * Keeps the active dismissals in one list ordered by activation, so that a request to close
 * reaches the newest. Activating a dismissal appends it to the shared list; deactivating or
 * destroying it takes it out. A request only emits a signal on the last entry, which stays in the
 * list until it is set inactive or destroyed.
 */
#include "app/common/overlay/escape_dismissals.h"

#include <QCoreApplication>
#include <QJSEngine>

namespace varnette::app {

EscapeDismissal::EscapeDismissal(QObject* parent)
    : QObject(parent) {}

EscapeDismissal::~EscapeDismissal() {
    // An entry left behind would turn null and could be picked as the topmost. The QPointer in the
    // list is cleared later, in the QObject destructor, so the removal still matches this object
    // here.
    if (m_active) {
        EscapeDismissals::instance()->remove(this);
    }
}

void EscapeDismissal::setActive(bool active) {
    if (active == m_active) {
        return;
    }
    // Set before the list changes, so a slot on openCountChanged already reads the new value.
    m_active = active;
    if (active) {
        EscapeDismissals::instance()->add(this);
    } else {
        EscapeDismissals::instance()->remove(this);
    }
    Q_EMIT activeChanged();
}

EscapeDismissals::EscapeDismissals(QObject* parent)
    : QObject(parent) {}

EscapeDismissals* EscapeDismissals::instance() {
    static QPointer<EscapeDismissals> shared;
    if (!shared) {
        shared = new EscapeDismissals(QCoreApplication::instance());
    }
    return shared;
}

EscapeDismissals* EscapeDismissals::create(QQmlEngine*, QJSEngine*) {
    EscapeDismissals* dismissals = instance();
    QJSEngine::setObjectOwnership(dismissals, QJSEngine::CppOwnership);
    return dismissals;
}

bool EscapeDismissals::dismissTopmost() {
    if (m_open.isEmpty()) {
        return false;
    }
    // The handler may close others too, or open a new one: the one asked is kept by pointer.
    const QPointer<EscapeDismissal> top = m_open.constLast();
    Q_EMIT top->dismissRequested();
    return true;
}

void EscapeDismissals::add(EscapeDismissal* dismissal) {
    // Removing first keeps a single entry per dismissal and moves a repeated one to the end.
    m_open.removeAll(dismissal);
    m_open.append(dismissal);
    Q_EMIT openCountChanged();
}

void EscapeDismissals::remove(EscapeDismissal* dismissal) {
    if (m_open.removeAll(dismissal) > 0) {
        Q_EMIT openCountChanged();
    }
}

} // namespace varnette::app
