/*
 * Turns the player state into periodic progress samples: a timer tick reads the state through the
 * given reader, stores the sample and sends it out.
 */
#include "app/feature/player/logic/player_progress.h"

#include "app/feature/player/domain/player_state.h"

namespace varnette::app {

QString PlayerProgressSnapshot::toString() const {
    // Times are printed in microseconds: a ready item of 3 s at 1.5 s gives "duration: 3000000,
    // isReady: true, position: 1500000".
    return QStringLiteral("PlayerProgressSnapshot(duration: %1, isReady: %2, position: %3)")
        .arg(duration ? QString::number(duration->count()) : QStringLiteral("null"),
             isReady ? QStringLiteral("true") : QStringLiteral("false"),
             QString::number(position.count()));
}

PlayerProgress::PlayerProgress(StateReader readState, std::chrono::milliseconds interval)
    : m_readState(std::move(readState)) {
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &PlayerProgress::emitCurrentSnapshot);
    m_timer.start();
}

void PlayerProgress::close() {
    m_timer.stop();
    m_closed = true;
}

void PlayerProgress::emitCurrentSnapshot() {
    if (m_closed) {
        return;
    }
    const PlayerState state = m_readState();
    PlayerProgressSnapshot snapshot{state.duration, state.isReady, state.position};
    // Stored before the signal, so a slot that calls latest() sees the sample it was sent.
    m_latest = snapshot;
    Q_EMIT sampled(snapshot);
}

} // namespace varnette::app
