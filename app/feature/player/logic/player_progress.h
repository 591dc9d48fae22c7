#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

namespace varnette::app {

struct PlayerState;

// The progress the screens show, sampled from the player state.
struct PlayerProgressSnapshot {
    std::optional<std::chrono::microseconds> duration;
    bool isReady = false;
    std::chrono::microseconds position{0};

    // "PlayerProgressSnapshot(duration: …, isReady: …, position: …)"
    QString toString() const;
    friend bool operator==(const PlayerProgressSnapshot&, const PlayerProgressSnapshot&) = default;
};

// Samples the player state on a fixed period and sends every sample, changed or not: the
// screens follow progress without reacting to every engine report. Loading (no latest
// sample) until the first tick.
class PlayerProgress : public QObject {
    Q_OBJECT
public:
    using StateReader = std::function<PlayerState()>;

    explicit PlayerProgress(StateReader readState,
                            std::chrono::milliseconds interval = std::chrono::milliseconds(250));

    const std::optional<PlayerProgressSnapshot>& latest() const { return m_latest; }
    // The sampling period, as the timer runs it.
    std::chrono::milliseconds interval() const { return m_timer.intervalAsDuration(); }
    // Stops the sampling for good.
    void close();
    bool isClosed() const { return m_closed; }

Q_SIGNALS:
    void sampled(varnette::app::PlayerProgressSnapshot snapshot);

private:
    void emitCurrentSnapshot();

    StateReader m_readState;
    QTimer m_timer;
    std::optional<PlayerProgressSnapshot> m_latest;
    bool m_closed = false;
};

} // namespace varnette::app
