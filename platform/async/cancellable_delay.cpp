/*
 * Suspends a coroutine until a time has passed or a cancellation source ends the wait, and answers
 * true only for the time-out. Each delay has its own waiter, which joins the timer and the source
 * into one signal. Timer events drive the time-out, so the thread needs a running event loop.
 */
#include "platform/async/cancellable_delay.h"

#include <QTimer>
#include <qcoro/qcorosignal.h>

namespace varnette::async {

void CancellationSource::cancel() {
    if (m_cancelled) {
        return;
    }
    // Set before the signal, so that slots already see the source as cancelled and a nested
    // cancel() returns at once.
    m_cancelled = true;
    Q_EMIT cancelled();
}

namespace {

// Emits `finished` once: true on time-out, false on cancellation.
class DelayWaiter : public QObject {
    Q_OBJECT
public:
    DelayWaiter(std::chrono::milliseconds duration, CancellationSource* source) {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { finish(true); });
        if (source) {
            connect(source, &CancellationSource::cancelled, this, [this] { finish(false); });
            // A source deleted during the wait ends it as a cancellation.
            connect(source, &QObject::destroyed, this, [this] { finish(false); });
        }
        // Even a zero duration fires only from the event loop, not inside this call.
        m_timer.start(duration);
    }

Q_SIGNALS:
    void finished(bool elapsed);

private:
    void finish(bool elapsed) {
        // The first event wins: a source that is cancelled and then destroyed reports twice, but
        // `finished` goes out once.
        if (m_done) {
            return;
        }
        m_done = true;
        m_timer.stop();
        Q_EMIT finished(elapsed);
    }

    QTimer m_timer;
    bool m_done = false;
};

} // namespace

QCoro::Task<bool> delay(std::chrono::milliseconds duration, QPointer<CancellationSource> source) {
    // A cancelled source does not signal again, so without this check the wait would run its full
    // time.
    if (source && source->isCancelled()) {
        co_return false;
    }
    // A null source, or one already destroyed, leaves a plain timer. The coroutine frame owns the
    // waiter, so both end together.
    auto waiter = std::make_unique<DelayWaiter>(duration, source.data());
    co_return co_await qCoro(waiter.get(), &DelayWaiter::finished);
}

} // namespace varnette::async

#include "cancellable_delay.moc"
