#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace varnette::lyrics {

// One timed word (or run of characters) of a word-timed line.
struct LyricWord {
    qint64 startMs = 0;
    qint64 durationMs = 0;
    QString text;

    friend bool operator==(const LyricWord&, const LyricWord&) = default;
};

// One line of lyrics. Untimed lines (plain text) have no start (-1).
struct LyricLine {
    qint64 startMs = -1;
    // -1 while unknown (line-timed text gives no end to its last line).
    qint64 durationMs = -1;
    QString text;
    // The translation shown under the line; empty when there is none.
    QString translation;
    // Word-timed lines only.
    QList<LyricWord> words;

    bool isTimed() const { return startMs >= 0; }
    friend bool operator==(const LyricLine&, const LyricLine&) = default;
};

} // namespace varnette::lyrics
