/*
 * Keeps the current line, its sweep and the user's selection in step with the loaded lines, the
 * position and the offset. A change to the lines, position or offset ends in updateCurrent, which
 * signals only what differs. The selection runs apart from this, ended by a single-shot timer, by
 * a call or by new lines.
 */
#include "platform/lyrics/lyric_view_controller.h"

#include "platform/lyrics/lyric_timeline.h"
#include "platform/lyrics/timed_text_parser.h"

namespace varnette::lyrics {

LyricViewController::LyricViewController(QObject* parent)
    : QObject(parent) {
    m_selectionTimer.setSingleShot(true);
    m_selectionTimer.setInterval(selectionHoldMs);
    connect(&m_selectionTimer, &QTimer::timeout, this, &LyricViewController::endSelection);
}

qint64 LyricViewController::selectionStartMs() const {
    if (m_selectionIndex < 0 || m_selectionIndex >= m_model.lines().size()) {
        return -1;
    }
    return m_model.lines()[m_selectionIndex].startMs;
}

void LyricViewController::loadText(const QString& text) {
    loadLines(parseTimedText(text));
}

void LyricViewController::loadLines(QList<LyricLine> lines) {
    // The selection is an index into the old lines, so it must end before they are replaced; the
    // current line is then found among the new ones.
    endSelection();
    m_model.setLines(lines);
    updateCurrent();
}

void LyricViewController::setPositionMs(qint64 positionMs) {
    m_positionMs = positionMs;
    updateCurrent();
}

void LyricViewController::setOffsetMs(qint64 offsetMs) {
    if (offsetMs == m_offsetMs) {
        return;
    }
    m_offsetMs = offsetMs;
    Q_EMIT offsetMsChanged();
    updateCurrent();
}

void LyricViewController::updateCurrent() {
    const qint64 effective = m_positionMs + m_offsetMs;
    const QList<LyricLine>& lines = m_model.lines();
    const int index = int(currentLineIndex(lines, effective));
    const double progress = index >= 0 ? lineProgress(lines[index], effective) : 0.0;
    if (index != m_currentIndex) {
        m_currentIndex = index;
        Q_EMIT currentIndexChanged();
    }
    // qFuzzyCompare is relative and does not work against 0.0, a common progress value; adding 1
    // to both sides makes it usable there.
    if (!qFuzzyCompare(1.0 + progress, 1.0 + m_progress)) {
        m_progress = progress;
        Q_EMIT currentLineProgressChanged();
    }
}

void LyricViewController::tapLine(int row) {
    if (row < 0 || row >= m_model.lines().size() || !m_model.lines()[row].isTimed()) {
        return;
    }
    Q_EMIT lineTapped(m_model.lines()[row].startMs);
}

void LyricViewController::selectLine(int row, double y) {
    if (row < 0 || row >= m_model.lines().size() || !m_model.lines()[row].isTimed()) {
        return;
    }
    // Restarted before the check for an unchanged selection, so holding still on a line still
    // extends the time, without a signal.
    m_selectionTimer.start();
    if (row == m_selectionIndex && qFuzzyCompare(y, m_selectionY)) {
        return;
    }
    m_selectionIndex = row;
    m_selectionY = y;
    Q_EMIT selectionChanged();
}

void LyricViewController::endSelection() {
    // A pending timeout is dropped even when nothing is selected; the signal goes out only if a
    // selection really ended.
    m_selectionTimer.stop();
    if (m_selectionIndex < 0) {
        return;
    }
    m_selectionIndex = -1;
    Q_EMIT selectionChanged();
}

} // namespace varnette::lyrics
