/*
 * Computes the height and downward offset of a bottom sheet from its limits, its content and the
 * pointer. The setters clean their input and call relayout(), while a drag runs through
 * beginDrag(), dragTo() and endDrag(). Both ways end in setGeometry(), which alone writes the
 * height and offset and signals only real changes. A resizable sheet also remembers its share of
 * the available height, so it keeps its proportion when that height changes.
 */
#include "app/common/overlay/bottom_sheet_controller.h"

#include <algorithm>
#include <cmath>

namespace varnette::app {

namespace {

// NaN has to be stopped here: it never equals itself, so the setters would take each repeat of it
// for a change.
qreal unitInterval(qreal value) {
    return std::isfinite(value) ? std::clamp<qreal>(value, 0.0, 1.0) : 0.0;
}

qreal nonNegative(qreal value) {
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

} // namespace

BottomSheetController::BottomSheetController(QObject* parent)
    : QObject(parent) {}

void BottomSheetController::setAvailableHeight(qreal height) {
    height = nonNegative(height);
    if (height == m_available) {
        return;
    }
    m_available = height;
    // Listeners of this signal still see the old sheet height, since relayout() runs after it.
    Q_EMIT availableHeightChanged();
    relayout();
}

void BottomSheetController::setContentHeight(qreal height) {
    height = nonNegative(height);
    if (height == m_content) {
        return;
    }
    m_content = height;
    Q_EMIT contentHeightChanged();
    relayout();
}

void BottomSheetController::setInitialFraction(qreal fraction) {
    fraction = unitInterval(fraction);
    if (fraction == m_initial) {
        return;
    }
    m_initial = fraction;
    Q_EMIT limitsChanged();
    relayout();
}

void BottomSheetController::setMinFraction(qreal fraction) {
    fraction = unitInterval(fraction);
    if (fraction == m_min) {
        return;
    }
    m_min = fraction;
    Q_EMIT limitsChanged();
    relayout();
}

void BottomSheetController::setMaxFraction(qreal fraction) {
    fraction = unitInterval(fraction);
    if (fraction == m_max) {
        return;
    }
    m_max = fraction;
    Q_EMIT limitsChanged();
    relayout();
}

// Limits given in the wrong order are read as the narrowest sane range: the maximum wins.
qreal BottomSheetController::minHeight() const {
    if (!isResizable()) {
        return fittedHeight();
    }
    // With a minimum of 0.8 and a maximum of 0.5 both limits become 0.5, so the bounds given to
    // std::clamp never cross.
    return std::min(m_min, m_max) * m_available;
}

qreal BottomSheetController::maxHeight() const {
    return isResizable() ? m_max * m_available : fittedHeight();
}

qreal BottomSheetController::fittedHeight() const {
    // With 800 available and the default maximum of 9/16 the cap is 450: content of 600 gives 450,
    // content of 300 gives 300.
    return std::min(m_content, m_max * m_available);
}

qreal BottomSheetController::clampFraction(qreal fraction) const {
    return std::clamp(fraction, std::min(m_min, m_max), m_max);
}

void BottomSheetController::open() {
    // Every opening starts from the initial share again, not from where the last drag left it.
    m_fraction = clampFraction(m_initial);
    setDragging(false);
    relayout();
    // relayout() keeps the current offset, so one left from a drag that closed the sheet is
    // cleared here.
    setGeometry(m_height, 0);
    if (!m_opened) {
        m_opened = true;
        Q_EMIT openedChanged();
    }
}

void BottomSheetController::close() {
    setDragging(false);
    if (!m_opened) {
        return;
    }
    m_opened = false;
    Q_EMIT openedChanged();
    Q_EMIT closed();
}

void BottomSheetController::beginDrag(qreal pointerY) {
    if (!m_opened || !std::isfinite(pointerY)) {
        return;
    }
    m_dragStartHeight = m_height;
    m_dragStartY = pointerY;
    setDragging(true);
}

void BottomSheetController::dragTo(qreal pointerY) {
    if (!m_dragging || !std::isfinite(pointerY)) {
        return;
    }
    // Measured from the start of the drag, so rounding does not add up. With limits of 200 and
    // 600, a drag from height 400 at y 500 to y 750 requests 150: the height stops at 200 and the
    // offset takes the other 50. Released there the sheet springs back, as 50 is not above half of
    // 200; at y 820 the offset is 120 and it closes.
    const qreal requested = m_dragStartHeight - (pointerY - m_dragStartY);
    const qreal height = std::clamp(requested, minHeight(), maxHeight());
    // The share is what relayout() works from later; the height check avoids a division by zero.
    if (isResizable() && m_available > 0) {
        m_fraction = height / m_available;
    }
    setGeometry(height, std::max<qreal>(0.0, minHeight() - requested));
}

void BottomSheetController::endDrag() {
    if (!m_dragging) {
        return;
    }
    setDragging(false);
    if (m_offset > minHeight() * kCloseThreshold) {
        close();
        return;
    }
    setGeometry(m_height, 0);
}

void BottomSheetController::relayout() {
    const qreal height = isResizable() ? clampFraction(m_fraction) * m_available : fittedHeight();
    // The offset is passed on unchanged, so a change of size during a drag does not undo the pull.
    setGeometry(height, m_offset);
}

void BottomSheetController::setGeometry(qreal height, qreal offset) {
    if (height == m_height && offset == m_offset) {
        return;
    }
    m_height = height;
    m_offset = offset;
    Q_EMIT geometryChanged();
}

void BottomSheetController::setDragging(bool dragging) {
    if (dragging == m_dragging) {
        return;
    }
    m_dragging = dragging;
    Q_EMIT draggingChanged();
}

} // namespace varnette::app
