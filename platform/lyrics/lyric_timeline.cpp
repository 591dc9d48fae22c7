/*
 * Answers two questions about a playback position: which line is current, and how much of a given
 * line has been swept. Both functions work only from their arguments and keep no state.
 */
#include "platform/lyrics/lyric_timeline.h"

#include <QtNumeric>
#include <algorithm>
#include <limits>

namespace varnette::lyrics {

namespace {

// The end of a word; lines handed in from elsewhere may carry any times.
qint64 wordEndMs(const LyricWord& word) {
    // An overflow needs both numbers to have the same sign, so the sign of the duration tells
    // which limit to hold the end at.
    qint64 end = 0;
    if (qAddOverflow(word.startMs, word.durationMs, &end)) {
        return word.durationMs > 0 ? std::numeric_limits<qint64>::max()
                                   : std::numeric_limits<qint64>::min();
    }
    return end;
}

} // namespace

qsizetype currentLineIndex(const QList<LyricLine>& lines, qint64 positionMs) {
    // Untimed lines start at -1 and would all count as started at position 0. Only the first line
    // is tested, so timed and untimed lines must not be mixed.
    if (lines.isEmpty() || !lines.constFirst().isTimed()) {
        return -1;
    }
    // Finds the first line that starts after the position; the one before it is current. With
    // starts 1000, 3000, 3000, position 3000 gives index 2 and position 500 gives -1.
    const auto after = std::upper_bound(
        lines.cbegin(), lines.cend(), positionMs,
        [](qint64 position, const LyricLine& line) { return position < line.startMs; });
    return qsizetype(after - lines.cbegin()) - 1;
}

double lineProgress(const LyricLine& line, qint64 positionMs) {
    if (!line.isTimed() || positionMs < line.startMs) {
        return 0.0;
    }
    if (!line.words.isEmpty()) {
        qsizetype total = 0;
        for (const LyricWord& word : line.words) {
            total += word.text.size();
        }
        if (total == 0) {
            return 1.0;
        }
        double done = 0;
        // Words count by their length in characters. With "Hel" at 0 for 300 ms and "lo" at 300
        // for 200 ms, position 400 gives (3 + 2 * 100 / 200) / 5 = 0.8. In a gap between words the
        // sweep waits at the last finished one.
        for (const LyricWord& word : line.words) {
            if (positionMs >= wordEndMs(word)) {
                done += double(word.text.size());
            } else if (positionMs > word.startMs && word.durationMs > 0) {
                done += double(word.text.size()) * (double(positionMs) - double(word.startMs)) /
                        double(word.durationMs);
                break;
            } else {
                break;
            }
        }
        return std::clamp(done / double(total), 0.0, 1.0);
    }
    if (line.durationMs > 0) {
        return std::clamp((double(positionMs) - double(line.startMs)) / double(line.durationMs),
                          0.0, 1.0);
    }
    return 1.0;
}

} // namespace varnette::lyrics
