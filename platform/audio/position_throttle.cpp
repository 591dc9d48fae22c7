/*
 * A single-shot timer marks the running interval, and one slot holds the latest value offered
 * meanwhile. When the timer ends, that value is passed on, which starts the next interval.
 */
#include "platform/audio/position_throttle.h"

namespace varnette::audio {

PositionThrottle::PositionThrottle(std::chrono::milliseconds interval, Emit emitValue,
                                   QObject* parent)
    : QObject(parent)
    , m_emit(std::move(emitValue)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &PositionThrottle::onInterval);
}

void PositionThrottle::offer(std::chrono::microseconds value) {
    if (m_timer.isActive()) {
        m_waiting = value;
        return;
    }
    pass(value);
}

void PositionThrottle::flush(std::chrono::microseconds value) {
    m_waiting.reset();
    pass(value);
}

void PositionThrottle::reset() {
    m_timer.stop();
    m_waiting.reset();
    m_last.reset();
}

void PositionThrottle::pass(std::chrono::microseconds value) {
    // Started before the comparison, so a repeated value opens a new interval too, though nothing
    // is emitted.
    m_timer.start();
    if (m_last == value) {
        return;
    }
    m_last = value;
    m_emit(value);
}

void PositionThrottle::onInterval() {
    // With nothing waiting the timer stays stopped, and the next offer passes at once.
    if (auto waiting = std::exchange(m_waiting, std::nullopt)) {
        pass(*waiting);
    }
}

} // namespace varnette::audio
