#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

namespace varnette::audio {

// Passes on at most one value per interval: the first at once, then the latest one when the
// interval has passed. libmpv reports the position with every audio frame; the screens need a
// few updates per second.
class PositionThrottle : public QObject {
    Q_OBJECT
public:
    using Emit = std::function<void(std::chrono::microseconds)>;

    PositionThrottle(std::chrono::milliseconds interval, Emit emitValue, QObject* parent = nullptr);

    void offer(std::chrono::microseconds value);
    // Passes the value on now, and drops one still waiting.
    void flush(std::chrono::microseconds value);
    // Drops a waiting value and forgets the last one passed on.
    void reset();
    // Whether an interval is running: a value offered now waits for its end.
    bool isHolding() const { return m_timer.isActive(); }

private:
    void pass(std::chrono::microseconds value);
    void onInterval();

    Emit m_emit;
    QTimer m_timer;
    std::optional<std::chrono::microseconds> m_waiting;
    std::optional<std::chrono::microseconds> m_last;
};

} // namespace varnette::audio
