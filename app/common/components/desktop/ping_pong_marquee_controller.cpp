#include "app/common/components/desktop/ping_pong_marquee_controller.h"

#include <QEasingCurve>
#include <algorithm>
#include <climits>
#include <cmath>

namespace varnette::app {

PingPongMarqueeController::PingPongMarqueeController(QObject* parent)
    : QObject(parent) {
    m_rest.setSingleShot(true);
    // The rests are part of the look: a coarse timer may end them 5 % early.
    m_rest.setTimerType(Qt::PreciseTimer);
    connect(&m_rest, &QTimer::timeout, this, &PingPongMarqueeController::pauseElapsed);
    m_slide.setEasingCurve(QEasingCurve::Linear);
    connect(&m_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setValue(value.toReal()); });
    connect(&m_slide, &QVariantAnimation::finished, this,
            &PingPongMarqueeController::slideFinished);
}

PingPongMarqueeController::~PingPongMarqueeController() {
    // Any pending step of the loop sees a newer run and ends.
    ++m_run;
    m_slide.stop();
    m_rest.stop();
}

void PingPongMarqueeController::setText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    Q_EMIT textChanged();
    resetAnimation();
    measureLater();
}

void PingPongMarqueeController::setFont(const QFont& font) {
    if (font == m_font) {
        return;
    }
    m_font = font;
    Q_EMIT fontChanged();
    resetAnimation();
    measureLater();
}

void PingPongMarqueeController::setColor(const QColor& color) {
    if (color == m_color) {
        return;
    }
    m_color = color;
    Q_EMIT colorChanged();
    resetAnimation();
    measureLater();
}

void PingPongMarqueeController::setSpeed(double speed) {
    if (speed == m_speed) {
        return;
    }
    m_speed = speed;
    Q_EMIT speedChanged();
}

void PingPongMarqueeController::setPause(int milliseconds) {
    if (milliseconds == m_pauseMs) {
        return;
    }
    m_pauseMs = milliseconds;
    Q_EMIT pauseChanged();
}

void PingPongMarqueeController::setBoxWidth(qreal width) {
    if (width == m_boxWidth) {
        return;
    }
    m_boxWidth = width;
    Q_EMIT boxWidthChanged();
    measureLater();
}

void PingPongMarqueeController::setTextWidth(qreal width) {
    if (width == m_textWidth) {
        return;
    }
    m_textWidth = width;
    Q_EMIT textWidthChanged();
    measureLater();
}

PingPongMarqueeController::Phase PingPongMarqueeController::phase() const {
    if (m_slide.state() == QAbstractAnimation::Running) {
        return m_towardEnd ? Phase::SlidingToEnd : Phase::SlidingBack;
    }
    if (m_overflow <= 0) {
        return Phase::Still;
    }
    return m_towardEnd ? Phase::RestingAtStart : Phase::RestingAtEnd;
}

// The widths arrive one by one as QML lays the text out; measuring once per turn of the event
// loop sees them together, as a build would, so a change that keeps the overflow passes
// without an intermediate value interrupting the loop.
void PingPongMarqueeController::measureLater() {
    if (m_measurePending) {
        return;
    }
    m_measurePending = true;
    QTimer::singleShot(0, this, [this] {
        m_measurePending = false;
        updateMetrics();
    });
}

void PingPongMarqueeController::updateMetrics() {
    MeasurementKey key{m_boxWidth, m_textWidth, m_text, m_font, m_color};
    if (key == m_key) {
        return;
    }
    m_key = std::move(key);
    const qreal excess = m_textWidth - m_boxWidth;
    // A width that is not a number (a text not laid out yet) counts as fitting.
    const qreal overflow = std::isfinite(excess) && excess > 0 ? excess : 0.0;
    if (overflow == m_overflow) {
        return;
    }
    const qreal shiftBefore = shift();
    m_overflow = overflow;
    Q_EMIT overflowChanged();
    if (shift() != shiftBefore) {
        Q_EMIT shiftChanged();
    }
    resetAnimationAfterFrame();
}

void PingPongMarqueeController::resetAnimation() {
    ++m_run;
    m_towardEnd = true;
    m_slide.stop();
    m_rest.stop();
    setValue(0);
    afterFrame(&PingPongMarqueeController::startLoop);
}

void PingPongMarqueeController::resetAnimationAfterFrame() {
    ++m_run;
    m_towardEnd = true;
    afterFrame(&PingPongMarqueeController::restartFromStart);
}

// Qt cannot tell whether a frame is being built, so the step always waits for the next turn
// of the event loop; a newer reset in the meantime makes it stale.
void PingPongMarqueeController::afterFrame(void (PingPongMarqueeController::*step)()) {
    const int run = m_run;
    QTimer::singleShot(0, this, [this, run, step] {
        if (run == m_run) {
            (this->*step)();
        }
    });
}

void PingPongMarqueeController::restartFromStart() {
    m_slide.stop();
    m_rest.stop();
    setValue(0);
    startLoop();
}

void PingPongMarqueeController::startLoop() {
    if (m_overflow <= 0 || !(m_speed > 0)) {
        return;
    }
    m_loopRun = m_run;
    m_rest.start(std::max(0, m_pauseMs));
}

void PingPongMarqueeController::pauseElapsed() {
    if (m_loopRun != m_run || m_overflow <= 0 || !(m_speed > 0)) {
        return;
    }
    const qreal target = m_towardEnd ? -m_overflow : 0.0;
    const qreal distance = std::abs(target - m_value);
    if (distance > 0) {
        const double milliseconds = std::round(distance / m_speed * 1000.0);
        if (milliseconds >= 1) {
            m_slide.setStartValue(m_value);
            m_slide.setEndValue(target);
            m_slide.setDuration(static_cast<int>(std::min<double>(milliseconds, INT_MAX)));
            m_slide.start();
            return;
        }
        // Too short to animate: a zero-length animation would never report its end.
        setValue(target);
    }
    restAgain();
}

void PingPongMarqueeController::slideFinished() {
    if (m_loopRun != m_run) {
        return;
    }
    restAgain();
}

void PingPongMarqueeController::restAgain() {
    m_towardEnd = !m_towardEnd;
    m_rest.start(std::max(0, m_pauseMs));
}

void PingPongMarqueeController::setValue(qreal value) {
    if (value == m_value) {
        return;
    }
    const qreal shiftBefore = shift();
    m_value = value;
    if (shift() != shiftBefore) {
        Q_EMIT shiftChanged();
    }
}

} // namespace varnette::app
