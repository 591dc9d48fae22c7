/*
 * Builds changed copies of a toast state, and its text form. Each `with` method copies the whole
 * state and replaces one field, leaving the original untouched, so calls can be chained as
 * ToastQueue::enqueue() does.
 */
#include "app/common/toast_queue_state.h"

#include <QMetaEnum>
#include <utility>

namespace varnette::app {

ToastQueueState ToastQueueState::withCurrent(QString value) const {
    ToastQueueState copy = *this;
    copy.current = std::move(value);
    return copy;
}

ToastQueueState ToastQueueState::withPhase(Phase value) const {
    ToastQueueState copy = *this;
    copy.phase = value;
    return copy;
}

ToastQueueState ToastQueueState::withPending(QStringList value) const {
    ToastQueueState copy = *this;
    copy.pending = std::move(value);
    return copy;
}

QString ToastQueueState::toString() const {
    const char* phaseName = QMetaEnum::fromType<Phase>().valueToKey(static_cast<int>(phase));
    // The multi-argument arg() fills the markers in one pass, so a "%2" inside a toast's own text
    // stays as it is.
    return QStringLiteral("ToastQueueState(current: \"%1\", phase: %2, pending: [%3])")
        .arg(current, QLatin1String(phaseName), pending.join(QStringLiteral(", ")));
}

} // namespace varnette::app
