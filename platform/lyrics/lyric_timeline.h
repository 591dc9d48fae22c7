#pragma once

#include "platform/lyrics/lyric_line.h"

#include <QList>
#include <QtGlobal>

namespace varnette::lyrics {

// The line current at a position: the last timed line that has started, by binary search on
// the line starts (the lines sorted by start, as the parser gives them); -1 before the first
// line and for untimed lines.
qsizetype currentLineIndex(const QList<LyricLine>& lines, qint64 positionMs);

// How far the sweep of a line has gone at a position, from 0 to 1: by its words' timings when
// it has words, else by its duration when that is known, else 1 once it has started.
double lineProgress(const LyricLine& line, qint64 positionMs);

} // namespace varnette::lyrics
