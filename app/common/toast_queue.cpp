/*
 * Runs toasts through a cycle of phases driven by one single-shot timer. enqueue() starts a toast
 * when nothing shows and otherwise appends to the waiting texts. Each timeout calls advance(),
 * which picks the next phase, and enterPhase() stores it, sets the timer and signals. With the
 * default timing a lone toast lasts 200 + 2000 + 200 = 2400 ms.
 */
#include "app/common/toast_queue.h"

#include <QCoreApplication>
#include <QPointer>
#include <utility>

namespace varnette::app {

using Phase = ToastQueueState::Phase;

ToastQueue::ToastQueue(ToastTiming timing, QObject* parent)
    : QObject(parent)
    , m_timing(timing) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToastQueue::advance);
}

ToastQueue* ToastQueue::instance() {
    static QPointer<ToastQueue> shared;
    if (!shared) {
        shared = new ToastQueue({}, QCoreApplication::instance());
    }
    return shared;
}

void ToastQueue::enqueue(const QString& text) {
    if (m_state.phase == Phase::Hidden) {
        enterPhase(m_state.withCurrent(text).withPhase(Phase::FadingIn));
        return;
    }
    QStringList pending = m_state.pending;
    pending.append(text);
    // The timer is left alone, so a waiting text neither shortens nor extends the phase in
    // progress.
    m_state = m_state.withPending(std::move(pending));
    Q_EMIT stateChanged();
}

void ToastQueue::advance() {
    switch (m_state.phase) {
    case Phase::Hidden:
        return;
    case Phase::FadingIn:
        enterPhase(m_state.withPhase(Phase::Holding));
        return;
    case Phase::Holding:
        enterPhase(m_state.withPhase(Phase::FadingOut));
        return;
    case Phase::FadingOut:
        if (m_state.pending.isEmpty()) {
            // The default state also clears `current`, which tellUnsavedChange() compares to
            // recognise a toast still showing.
            enterPhase(ToastQueueState{});
            return;
        }
        // The next toast skips Hidden: with [B, C] waiting, B becomes current and [C] remains.
        QStringList pending = m_state.pending;
        QString next = pending.takeFirst();
        enterPhase(ToastQueueState{std::move(next), Phase::FadingIn, std::move(pending)});
        return;
    }
}

void ToastQueue::enterPhase(ToastQueueState next) {
    m_state = std::move(next);
    switch (m_state.phase) {
    case Phase::Hidden:
        m_timer.stop();
        break;
    case Phase::FadingIn:
    case Phase::FadingOut:
        m_timer.start(m_timing.fade);
        break;
    case Phase::Holding:
        m_timer.start(m_timing.hold);
        break;
    }
    // Emitted last, so a slot that calls enqueue() meets the new phase with its timer already set.
    Q_EMIT stateChanged();
}

} // namespace varnette::app
