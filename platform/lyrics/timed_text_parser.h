#pragma once

#include "platform/lyrics/lyric_line.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace varnette::lyrics {

enum class TimedTextKind { plain, lineTimed, wordTimed };

// What the parser reads of a lyric, far beyond any song: the first 256 Ki characters, at most
// 5,000 lines (a line with several tags counting once per tag, their text held to the same
// 256 Ki characters). The rest is left out, so a hostile answer costs bounded work.
inline constexpr qsizetype kMaxLyricTextChars = 256 * 1024;
inline constexpr qsizetype kMaxLyricLines = 5000;
// Times beyond this (some 35 years) are held at it, so sums of times never overflow.
inline constexpr qint64 kLatestTimeMs = qint64(1) << 40;

// Word-timed text: a bracketed pair of whole numbers ("[12000,3500]") anywhere.
bool looksWordTimed(const QString& text);
// Line-timed text: a bracketed minute and second ("[01:02]", "[1:2.345]") anywhere.
bool looksLineTimed(const QString& text);
// Word-timed wins over line-timed, as a word-timed text may carry line tags too.
TimedTextKind detectKind(const QString& text);

// Line-timed text ("[mm:ss.xx]text"). A line with several tags gives one line per tag; the
// lines are sorted by time (stably, so equal times keep their order) and a line whose time
// equals the line before it becomes that line's translation. Tag lines without a time
// ("[ti:…]", "[offset:…]") are left out: an offset tag never counts. Each line lasts until the
// next one starts; the last one's duration stays unknown.
QList<LyricLine> parseLineTimed(const QString& text);

// Word-timed text: "[start,duration]" then words, each followed (or preceded) by
// "(start,duration)" in milliseconds. Equal line starts make a translation as above.
QList<LyricLine> parseWordTimed(const QString& text);

// Every non-blank line, untimed.
QList<LyricLine> parsePlain(const QString& text);

// By the detected kind.
QList<LyricLine> parseTimedText(const QString& text);

// Line-timed text as word-timed text for a track of `durationMs`: each line lasts until the
// next one (the last one until the end of the track) and its characters share that time
// evenly; a translation line keeps its line's time. Throws std::invalid_argument for a
// duration of 0 or less, or a text with no timed line.
QString convertLineTimedToWordTimed(const QString& text, qint64 durationMs);
// The same conversion of lines that parseLineTimed gave, without a text in between: the lines
// that parseWordTimed would read from the converted text.
QList<LyricLine> toWordTimedLines(const QList<LyricLine>& lineTimed, qint64 durationMs);

} // namespace varnette::lyrics
