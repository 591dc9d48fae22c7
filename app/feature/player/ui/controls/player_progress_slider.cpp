/*
 * Decides what a progress slider shows while the played position, a drag and a pending seek
 * compete. The logic class holds the inputs and drag state; the model wraps each step of it in one
 * function that compares the shown values before and after, signals a difference and stops the
 * timeout once nothing is pending. A released drag stays pending, starts the timeout and requests
 * a seek. Later position updates, or the timeout, hand the thumb back to playback.
 */
#include "app/feature/player/ui/controls/player_progress_slider.h"

#include "app/feature/player/ui/player_display_format.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace varnette::app {

void PlayerProgressSliderLogic::update(const Inputs& inputs) {
    // This has to be worked out before the new inputs overwrite the old ones. Only the step from
    // enabled to disabled counts, not staying disabled.
    const bool letGo = (m_inputs.enabled && !inputs.enabled) ||
                       m_inputs.itemKey != inputs.itemKey ||
                       m_inputs.durationMs != inputs.durationMs;
    m_inputs = inputs;
    if (letGo) {
        m_pending.reset();
        // A new item or duration drops the pending value but lets a running drag go on; disabling
        // ends the drag as well.
        if (!inputs.enabled) {
            m_dragging = false;
            m_dragValue.reset();
        }
    }
    dropPendingOnArrival();
}

void PlayerProgressSliderLogic::dragStart(double value) {
    if (!m_inputs.enabled) {
        return;
    }
    m_dragging = true;
    m_dragValue = value;
    // A new drag replaces the seek still waiting, so the old target can't be dropped or timed out
    // during it.
    m_pending.reset();
}

void PlayerProgressSliderLogic::dragMove(double value) {
    if (!m_inputs.enabled || !m_dragging) {
        return;
    }
    m_dragValue = value;
}

void PlayerProgressSliderLogic::dragEnd(double value) {
    // No running drag is required, so a release without a preceding start also leaves its value
    // pending.
    if (!m_inputs.enabled) {
        return;
    }
    m_dragging = false;
    m_dragValue = value;
    m_pending = value;
}

void PlayerProgressSliderLogic::expirePending() {
    m_pending.reset();
}

double PlayerProgressSliderLogic::liveFraction() const {
    if (m_inputs.durationMs <= 0) {
        return 0;
    }
    return static_cast<double>(m_inputs.positionMs) / static_cast<double>(m_inputs.durationMs);
}

double PlayerProgressSliderLogic::shownFraction() const {
    double shown = liveFraction();
    // The drag value may remain stored after a drag; it counts only while dragging or pending,
    // otherwise the live fraction is used.
    if (m_dragging || m_pending) {
        shown = m_dragValue.value_or(shown);
    }
    return std::isfinite(shown) ? std::clamp(shown, 0.0, 1.0) : 0.0;
}

qint64 PlayerProgressSliderLogic::shownPositionMs() const {
    return static_cast<qint64>(std::round(
        static_cast<double>(std::max<qint64>(m_inputs.durationMs, 0)) * shownFraction()));
}

void PlayerProgressSliderLogic::dropPendingOnArrival() {
    // On a track of 200000 ms the tolerance is 1000 ms, so a release at 0.5 lets go once the
    // position is within about a second of 100000 ms.
    if (m_pending && !m_dragging && std::abs(liveFraction() - *m_pending) <= kArrivalTolerance) {
        m_pending.reset();
    }
}

PlayerProgressSliderModel::PlayerProgressSliderModel(QObject* parent)
    : QObject(parent) {
    m_pendingTimer.setSingleShot(true);
    m_pendingTimer.setInterval(kPendingTimeout);
    connect(&m_pendingTimer, &QTimer::timeout, this,
            [this] { change([this] { m_logic.expirePending(); }); });
}

void PlayerProgressSliderModel::change(const std::function<void()>& step) {
    const double before = m_logic.shownFraction();
    const qint64 beforeMs = m_logic.shownPositionMs();
    step();
    if (!m_logic.hasPending()) {
        m_pendingTimer.stop();
    }
    // The time is compared as well because a new duration can change it alone: a drag held at 0.5
    // goes from 50000 to 100000 ms when the duration doubles from 100000.
    if (before != m_logic.shownFraction() || beforeMs != m_logic.shownPositionMs()) {
        Q_EMIT shownChanged();
    }
}

void PlayerProgressSliderModel::apply(const PlayerProgressSliderLogic::Inputs& inputs) {
    if (inputs == m_logic.inputs()) {
        return;
    }
    // The shown values are signalled before the inputs.
    change([&] { m_logic.update(inputs); });
    Q_EMIT inputsChanged();
}

void PlayerProgressSliderModel::setPositionMs(qint64 value) {
    auto inputs = m_logic.inputs();
    inputs.positionMs = value;
    apply(inputs);
}

void PlayerProgressSliderModel::setDurationMs(qint64 value) {
    auto inputs = m_logic.inputs();
    inputs.durationMs = value;
    apply(inputs);
}

void PlayerProgressSliderModel::setEnabled(bool value) {
    auto inputs = m_logic.inputs();
    inputs.enabled = value;
    apply(inputs);
}

void PlayerProgressSliderModel::setItemKey(const QString& value) {
    auto inputs = m_logic.inputs();
    inputs.itemKey = value;
    apply(inputs);
}

QString PlayerProgressSliderModel::positionText() const {
    return formatPlayerDuration(std::chrono::milliseconds(m_logic.shownPositionMs()));
}

QString PlayerProgressSliderModel::durationText() const {
    return formatPlayerDuration(
        std::chrono::milliseconds(std::max<qint64>(m_logic.inputs().durationMs, 0)));
}

void PlayerProgressSliderModel::dragStart(double value) {
    change([&] { m_logic.dragStart(value); });
}

void PlayerProgressSliderModel::dragMove(double value) {
    change([&] { m_logic.dragMove(value); });
}

void PlayerProgressSliderModel::dragEnd(double value) {
    // The logic ignores a release while disabled without reporting it, so this check keeps the
    // timer and the seek request from going ahead.
    if (!m_logic.inputs().enabled) {
        return;
    }
    change([&] { m_logic.dragEnd(value); });
    // Started before the signal, so a handler that moves the position to the target at once can
    // already stop it.
    m_pendingTimer.start();
    Q_EMIT seekRequested(value);
}

} // namespace varnette::app
