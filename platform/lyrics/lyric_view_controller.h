#pragma once

#include "platform/lyrics/lyric_line_model.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>

namespace varnette::lyrics {

// What a lyric view shows and how it moves: the lines of the loaded text, the current line at
// the position plus the offset (found by binary search at each position), the sweep of that
// line, taps on lines and the selection a drag through the lines makes. The view only draws
// and scrolls.
class LyricViewController : public QObject {
    Q_OBJECT
    Q_PROPERTY(varnette::lyrics::LyricLineModel* lines READ lines CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(
        double currentLineProgress READ currentLineProgress NOTIFY currentLineProgressChanged)
    Q_PROPERTY(qint64 offsetMs READ offsetMs NOTIFY offsetMsChanged)
    Q_PROPERTY(bool selectionActive READ selectionActive NOTIFY selectionChanged)
    Q_PROPERTY(int selectionIndex READ selectionIndex NOTIFY selectionChanged)
    Q_PROPERTY(double selectionY READ selectionY NOTIFY selectionChanged)
    Q_PROPERTY(qint64 selectionStartMs READ selectionStartMs NOTIFY selectionChanged)

public:
    explicit LyricViewController(QObject* parent = nullptr);

    LyricLineModel* lines() { return &m_model; }
    int currentIndex() const { return m_currentIndex; }
    double currentLineProgress() const { return m_progress; }
    qint64 offsetMs() const { return m_offsetMs; }
    qint64 positionMs() const { return m_positionMs; }
    bool selectionActive() const { return m_selectionIndex >= 0; }
    int selectionIndex() const { return m_selectionIndex; }
    double selectionY() const { return m_selectionY; }
    qint64 selectionStartMs() const;

    // Replaces the text shown (line-timed, word-timed or plain) and ends any selection.
    void loadText(const QString& text);
    // The same with lines parsed already.
    void loadLines(QList<LyricLine> lines);
    void setPositionMs(qint64 positionMs);
    // Added to the position when the current line is found.
    void setOffsetMs(qint64 offsetMs);

    // A tap on a timed line reports its start as the text gives it.
    Q_INVOKABLE void tapLine(int row);
    // While the user drags through the lines: the line under the selection line and where that
    // line lies in the view. The selection ends by itself a while after the last drag.
    Q_INVOKABLE void selectLine(int row, double y);
    Q_INVOKABLE void endSelection();

    static constexpr int selectionHoldMs = 3000;

Q_SIGNALS:
    void currentIndexChanged();
    void currentLineProgressChanged();
    void offsetMsChanged();
    void selectionChanged();
    void lineTapped(qint64 startMs);

private:
    void updateCurrent();

    LyricLineModel m_model;
    int m_currentIndex = -1;
    double m_progress = 0.0;
    qint64 m_positionMs = 0;
    qint64 m_offsetMs = 0;
    int m_selectionIndex = -1;
    double m_selectionY = 0.0;
    QTimer m_selectionTimer;
};

} // namespace varnette::lyrics
