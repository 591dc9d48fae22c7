#pragma once

#include "app/common/toast_queue_state.h"

#include <QObject>
#include <QTimer>
#include <chrono>

namespace varnette::app {

inline constexpr std::chrono::milliseconds kToastFadeDuration{200};
inline constexpr std::chrono::milliseconds kToastHoldDuration{2000};

struct ToastTiming {
    std::chrono::milliseconds fade = kToastFadeDuration;
    std::chrono::milliseconds hold = kToastHoldDuration;
};

// The toasts of the overlay, one at a time in the order asked for: each fades in, holds,
// fades out, and the next waiting one follows. The timing lives here so that the QML toast
// only binds `current`, `shown` (its target opacity) and `fadeDuration`.
class ToastQueue : public QObject {
    Q_OBJECT
    Q_PROPERTY(varnette::app::ToastQueueState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString current READ current NOTIFY stateChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY stateChanged)
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT)

public:
    explicit ToastQueue(ToastTiming timing = {}, QObject* parent = nullptr);

    // The one queue of the process, owned by the application object.
    static ToastQueue* instance();

    const ToastQueueState& state() const { return m_state; }
    const QString& current() const { return m_state.current; }
    bool isShown() const { return m_state.isShown(); }
    int fadeDuration() const { return static_cast<int>(m_timing.fade.count()); }

    void enqueue(const QString& text);

    // The timer of the current phase, so that tests can see how long each phase lasts.
    const QTimer& phaseTimer() const { return m_timer; }

Q_SIGNALS:
    void stateChanged();

private:
    void advance();
    void enterPhase(ToastQueueState next);

    ToastTiming m_timing;
    QTimer m_timer;
    ToastQueueState m_state;
};

} // namespace varnette::app
