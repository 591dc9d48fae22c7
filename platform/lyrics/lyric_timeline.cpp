#include "platform/lyrics/lyric_timeline.h"

#include <algorithm>

namespace varnette::lyrics {

qsizetype currentLineIndex(const QList<LyricLine>& lines, qint64 positionMs) {
    if (lines.isEmpty() || !lines.constFirst().isTimed()) {
        return -1;
    }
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
        for (const LyricWord& word : line.words) {
            if (positionMs >= word.startMs + word.durationMs) {
                done += double(word.text.size());
            } else if (positionMs > word.startMs && word.durationMs > 0) {
                done += double(word.text.size()) * double(positionMs - word.startMs) /
                        double(word.durationMs);
                break;
            } else {
                break;
            }
        }
        return std::clamp(done / double(total), 0.0, 1.0);
    }
    if (line.durationMs > 0) {
        return std::clamp(double(positionMs - line.startMs) / double(line.durationMs), 0.0, 1.0);
    }
    return 1.0;
}

} // namespace varnette::lyrics
