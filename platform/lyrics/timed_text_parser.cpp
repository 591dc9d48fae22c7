/*
 * Reads lyric text of three kinds (word-timed, line-timed, plain) into a list of lines, and turns
 * line-timed lyrics into word-timed ones. parseTimedText detects the kind and calls the matching
 * parser; each parser cuts the text to the same bound, splits it into lines and stops at a maximum
 * number of lines. The two timed parsers finish in arrange, which sorts, pairs translations and
 * fills in durations. The conversion runs parseLineTimed, spreads each line's time over its
 * characters and writes the result in the word-timed form that parseWordTimed reads.
 */
#include "platform/lyrics/timed_text_parser.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace varnette::lyrics {

namespace {

// Compiled once for the process.
const QRegularExpression& wordTimedTag() {
    // Matches a start and a duration in milliseconds, as in "[1000,2000]".
    static const QRegularExpression pattern(QStringLiteral("\\[(\\d+),(\\d+)\\]"));
    return pattern;
}

const QRegularExpression& lineTimedTag() {
    static const QRegularExpression pattern(
        QStringLiteral("\\[(\\d{1,2}:\\d{1,2}(?:\\.\\d{1,3})?)\\]"));
    return pattern;
}

const QRegularExpression& wordTiming() {
    // Matches "(1000,500)", and also "(1000,500,0)", whose third number is accepted but not
    // captured.
    static const QRegularExpression pattern(QStringLiteral("\\((\\d+),(\\d+)(?:,\\d+)?\\)"));
    return pattern;
}

// Digits read as a time in milliseconds, held at kLatestTimeMs however many there are.
qint64 clampedNumber(QStringView digits) {
    qint64 value = 0;
    for (const QChar digit : digits) {
        // Holding the value at every step, not just at the end, keeps value * 10 from overflowing
        // on a long run of digits. The digits must be ASCII, which the callers' scans and patterns
        // ensure.
        value = std::min(value * 10 + (digit.unicode() - u'0'), kLatestTimeMs);
    }
    return value;
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// As \s of the patterns: ASCII white space.
bool isAsciiSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// A run of ASCII digits at `at`, at most `most` of them; empty when there is none.
QStringView digitsAt(QStringView text, qsizetype at, qsizetype most) {
    // `at` may equal the size of the text, just past its last character; the result is then empty.
    qsizetype end = at;
    while (end < text.size() && end - at < most && isAsciiDigit(text[end])) {
        ++end;
    }
    return text.sliced(at, end - at);
}

// The end counts from the start of the view that was searched, not from the start of the whole
// line, so the caller must slice that same view.
struct LeadingTag {
    qint64 startMs = 0;
    qsizetype end = 0; // just after the tag
};

// "[m:ss]", "[m:ss.f]" or "[m:ss:f]" after optional white space at the start of `text`, with
// minutes of any length (a long track's "[75:03.00]") and 1 to 3 fraction digits ("5" is
// 500 ms, "05" 50 ms). Read in one pass, so a line of many tags costs their length.
std::optional<LeadingTag> leadingTimeTag(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && isAsciiSpace(text[at])) {
        ++at;
    }
    if (at >= text.size() || text[at] != u'[') {
        return std::nullopt;
    }
    const QStringView minutes = digitsAt(text, at + 1, text.size());
    at += 1 + minutes.size();
    if (minutes.isEmpty() || at >= text.size() || text[at] != u':') {
        return std::nullopt;
    }
    const QStringView seconds = digitsAt(text, at + 1, 2);
    at += 1 + seconds.size();
    if (seconds.isEmpty() || at >= text.size()) {
        return std::nullopt;
    }
    qint64 fraction = 0;
    if (text[at] == u'.' || text[at] == u':') {
        const QStringView digits = digitsAt(text, at + 1, 3);
        at += 1 + digits.size();
        if (digits.isEmpty()) {
            return std::nullopt;
        }
        fraction = clampedNumber(digits);
        // Scales the fraction to milliseconds by the digits it lacks: "[1:05.5]" reads 5, then 50,
        // then 500, and gives 60000 + 5000 + 500 = 65500.
        for (qsizetype i = digits.size(); i < 3; ++i) {
            fraction *= 10;
        }
    }
    if (at >= text.size() || text[at] != u']') {
        return std::nullopt;
    }
    constexpr qint64 kMsPerMinute = 60 * 1000;
    const qint64 wholeMinutes = clampedNumber(minutes);
    const qint64 start =
        wholeMinutes > kLatestTimeMs / kMsPerMinute
            ? kLatestTimeMs
            : std::min(wholeMinutes * kMsPerMinute + clampedNumber(seconds) * 1000 + fraction,
                       kLatestTimeMs);
    return LeadingTag{start, at + 1};
}

// A text cut to what the parser reads.
QString boundedText(const QString& text) {
    // Detection and parsing both go through this cut, so a tag beyond it can neither decide the
    // kind nor be parsed.
    return text.size() > kMaxLyricTextChars ? text.left(kMaxLyricTextChars) : text;
}

QStringList splitLines(const QString& text) {
    QString normalised = text;
    // The pair has to go first: replacing a lone carriage return before it would turn one Windows
    // line end into two breaks and add an empty line.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    return normalised.split(u'\n');
}

// Sorts by start (stably), folds equal starts into translations and fills in durations.
QList<LyricLine> arrange(QList<LyricLine> lines) {
    // The sort must be stable: of two lines with the same start, the one first in the text is kept
    // as the lyric and the second becomes its translation.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LyricLine& a, const LyricLine& b) { return a.startMs < b.startMs; });
    QList<LyricLine> arranged;
    for (LyricLine& line : lines) {
        // Only one translation is folded in; a third line with the same start stays a line of its
        // own, and so does a blank one. For example, 1000 "Hello", 1000 "Bonjour" and 3000 "World"
        // give "Hello" with translation "Bonjour" and then "World".
        if (!arranged.isEmpty() && arranged.last().startMs == line.startMs &&
            arranged.last().translation.isEmpty() && !line.text.trimmed().isEmpty() &&
            !arranged.last().text.trimmed().isEmpty()) {
            arranged.last().translation = line.text.trimmed();
            continue;
        }
        arranged.append(std::move(line));
    }
    // Runs after the folding, so a translation does not cut its line to 0 ms: "Hello" above lasts
    // 3000 - 1000 = 2000. Durations already read from the text are kept, and the last line stays
    // at -1 if it had none.
    for (qsizetype i = 0; i + 1 < arranged.size(); ++i) {
        if (arranged[i].durationMs < 0) {
            arranged[i].durationMs = arranged[i + 1].startMs - arranged[i].startMs;
        }
    }
    return arranged;
}

} // namespace

bool looksWordTimed(const QString& text) {
    return wordTimedTag().match(boundedText(text)).hasMatch();
}

bool looksLineTimed(const QString& text) {
    return lineTimedTag().match(boundedText(text)).hasMatch();
}

TimedTextKind detectKind(const QString& text) {
    // The word-timed form is tried first and one tag anywhere decides, so a text holding both
    // kinds of tag is read as word-timed.
    if (looksWordTimed(text)) {
        return TimedTextKind::wordTimed;
    }
    if (looksLineTimed(text)) {
        return TimedTextKind::lineTimed;
    }
    return TimedTextKind::plain;
}

QList<LyricLine> parseLineTimed(const QString& text) {
    QList<LyricLine> lines;
    // Several tags on a line repeat its text: the expanded text is held to the same bound.
    qsizetype expandedChars = 0;
    for (const QString& raw : splitLines(boundedText(text))) {
        QStringView rest(raw);
        QList<qint64> starts;
        // Takes the tags off the front one by one: "[00:01.00][00:05.00]La" gives the starts 1000
        // and 5000 with "La" left over, and so two lines with the same text.
        while (const auto tag = leadingTimeTag(rest)) {
            starts.append(tag->startMs);
            rest = rest.sliced(tag->end);
        }
        if (starts.isEmpty()) {
            // Untimed lines and tag lines ("[ti:…]", "[offset:…]") are left out alike.
            continue;
        }
        const QString lineText = rest.trimmed().toString();
        for (const qint64 start : starts) {
            // Checked for each copy, not each source line, because the tags multiply the text: 500
            // tags before 1000 characters make 500000. What was read so far is still arranged and
            // returned.
            if (lines.size() >= kMaxLyricLines || expandedChars > kMaxLyricTextChars) {
                return arrange(std::move(lines));
            }
            LyricLine line;
            line.startMs = start;
            line.text = lineText;
            expandedChars += lineText.size();
            lines.append(std::move(line));
        }
    }
    return arrange(std::move(lines));
}

QList<LyricLine> parseWordTimed(const QString& text) {
    QList<LyricLine> lines;
    for (const QString& raw : splitLines(boundedText(text))) {
        if (lines.size() >= kMaxLyricLines) {
            break;
        }
        // The tag need not open the line; whatever stands before it is dropped, and a line without
        // one is skipped.
        const auto tag = wordTimedTag().match(raw);
        if (!tag.hasMatch()) {
            continue;
        }
        LyricLine line;
        line.startMs = clampedNumber(tag.capturedView(1));
        line.durationMs = clampedNumber(tag.capturedView(2));
        const QString body = raw.mid(tag.capturedEnd(0));
        // Words carry their timing after their text; some writers put it before.
        const bool timingFirst =
            body.startsWith(u'(') && wordTiming().match(body).capturedStart() == 0;
        qsizetype cursor = 0;
        QString pendingText;
        auto timings = wordTiming().globalMatch(body);
        std::optional<LyricWord> pendingWord;
        while (timings.hasNext()) {
            const auto timing = timings.next();
            const QString between = body.mid(cursor, timing.capturedStart() - cursor);
            LyricWord word;
            word.startMs = clampedNumber(timing.capturedView(1));
            word.durationMs = clampedNumber(timing.capturedView(2));
            // With the timing first, a word's text is known only when the next timing or the end
            // of the line is reached, so the word waits in pendingWord. In "(0,500)Hel(500,400)lo"
            // the second match gives "Hel" to the first word, and "lo" is assigned after the loop.
            if (timingFirst) {
                if (pendingWord) {
                    pendingWord->text = between;
                    line.words.append(*pendingWord);
                }
                pendingWord = word;
            } else {
                word.text = between;
                line.words.append(word);
            }
            cursor = timing.capturedEnd();
        }
        if (timingFirst && pendingWord) {
            pendingWord->text = body.mid(cursor);
            line.words.append(*pendingWord);
        } else if (!timingFirst && cursor < body.size()) {
            // Text after the last timing belongs to no word: keep it in the line.
            LyricWord tail;
            // Starts at the line's end with no duration, so it counts as swept only when the line
            // is over. "[1000,500]Hi(1000,300) you" puts " you" at 1500.
            tail.startMs = line.startMs + line.durationMs;
            tail.text = body.mid(cursor);
            line.words.append(tail);
        }
        for (const LyricWord& word : line.words) {
            line.text += word.text;
        }
        if (line.words.isEmpty()) {
            line.text = body;
        }
        // Only the line's text is trimmed; the words keep their spaces, so joined they can be
        // longer than the text.
        line.text = line.text.trimmed();
        lines.append(std::move(line));
    }
    return arrange(std::move(lines));
}

QList<LyricLine> parsePlain(const QString& text) {
    QList<LyricLine> lines;
    for (const QString& raw : splitLines(boundedText(text))) {
        if (lines.size() >= kMaxLyricLines) {
            break;
        }
        if (!raw.trimmed().isEmpty()) {
            LyricLine line;
            line.text = raw.trimmed();
            lines.append(line);
        }
    }
    // Returned without arrange: all these lines have the start -1, and equal starts would be
    // folded into translations.
    return lines;
}

QList<LyricLine> parseTimedText(const QString& text) {
    switch (detectKind(text)) {
    case TimedTextKind::wordTimed:
        return parseWordTimed(text);
    case TimedTextKind::lineTimed:
        return parseLineTimed(text);
    case TimedTextKind::plain:
        break;
    }
    return parsePlain(text);
}

// Expects the lines sorted by start, since each one ends where the next begins. The last ends with
// the track, or has no length if it starts after the track's end. Throws std::invalid_argument for
// an empty list or a duration that is not positive.
QList<LyricLine> toWordTimedLines(const QList<LyricLine>& lineTimed, qint64 durationMs) {
    if (durationMs <= 0) {
        throw std::invalid_argument("The track's duration must be positive.");
    }
    if (lineTimed.isEmpty()) {
        throw std::invalid_argument("The text has no timed line.");
    }
    QList<LyricLine> lines;
    lines.reserve(lineTimed.size());
    for (qsizetype i = 0; i < lineTimed.size(); ++i) {
        const LyricLine& timed = lineTimed[i];
        // Times are at most 2^40 ms and a line at most 2^18 characters: no product overflows.
        const qint64 end = i + 1 < lineTimed.size()
                               ? lineTimed[i + 1].startMs
                               : std::max(std::min(durationMs, kLatestTimeMs), timed.startMs);
        const qint64 length = std::max<qint64>(0, end - timed.startMs);
        LyricLine line;
        line.startMs = timed.startMs;
        line.durationMs = length;
        line.text = timed.text;
        line.translation = timed.translation;
        const qsizetype count = timed.text.size();
        line.words.reserve(count);
        for (qsizetype c = 0; c < count; ++c) {
            // Both ends are computed from the line's start, so rounding does not add up and the
            // words meet without gaps. Three characters over 1000 ms from 1000 get the bounds
            // 1000, 1333, 1666 and 2000, hence 333, 333 and 334 ms.
            const qint64 wordStart = timed.startMs + length * c / count;
            const qint64 wordEnd = timed.startMs + length * (c + 1) / count;
            line.words.append({wordStart, wordEnd - wordStart, QString(timed.text.at(c))});
        }
        lines.append(std::move(line));
    }
    return lines;
}

// For example, "[00:01.00]ab" with a track of 2000 ms becomes "[1000,1000]a(1000,500)b(1500,500)".
// A text without a timed line throws, as toWordTimedLines does.
QString convertLineTimedToWordTimed(const QString& text, qint64 durationMs) {
    QStringList out;
    for (const LyricLine& line : toWordTimedLines(parseLineTimed(text), durationMs)) {
        QString converted = QStringLiteral("[%1,%2]").arg(line.startMs).arg(line.durationMs);
        for (const LyricWord& word : line.words) {
            converted += word.text;
            converted += QStringLiteral("(%1,%2)").arg(word.startMs).arg(word.durationMs);
        }
        out.append(converted);
        if (!line.translation.isEmpty()) {
            // The translation follows as a line with the same start, which arrange folds back when
            // the result is parsed. Its text is the last argument, so a "%1" inside it is not
            // replaced.
            out.append(QStringLiteral("[%1,%2]%3(%1,%2)")
                           .arg(line.startMs)
                           .arg(line.durationMs)
                           .arg(line.translation));
        }
    }
    return out.join(u'\n');
}

} // namespace varnette::lyrics
