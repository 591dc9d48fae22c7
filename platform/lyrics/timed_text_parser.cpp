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
    static const QRegularExpression pattern(QStringLiteral("\\[(\\d+),(\\d+)\\]"));
    return pattern;
}

const QRegularExpression& lineTimedTag() {
    static const QRegularExpression pattern(
        QStringLiteral("\\[(\\d{1,2}:\\d{1,2}(?:\\.\\d{1,3})?)\\]"));
    return pattern;
}

// A tag at the start of a line: minutes of any length, so a long track's "[75:03.00]" counts.
const QRegularExpression& leadingTimeTag() {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*\\[(\\d+):(\\d{1,2})(?:[.:](\\d{1,3}))?\\]"));
    return pattern;
}

const QRegularExpression& leadingOtherTag() {
    static const QRegularExpression pattern(QStringLiteral("^\\s*\\[[A-Za-z#]+:[^\\]]*\\]"));
    return pattern;
}

const QRegularExpression& wordTiming() {
    static const QRegularExpression pattern(QStringLiteral("\\((\\d+),(\\d+)(?:,\\d+)?\\)"));
    return pattern;
}

qint64 fractionMs(const QString& digits) {
    if (digits.isEmpty()) {
        return 0;
    }
    // "5" is 500 ms, "05" 50 ms, "005" 5 ms.
    qint64 value = digits.toLongLong();
    for (qsizetype i = digits.size(); i < 3; ++i) {
        value *= 10;
    }
    return value;
}

QStringList splitLines(const QString& text) {
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    return normalised.split(u'\n');
}

// Sorts by start (stably), folds equal starts into translations and fills in durations.
QList<LyricLine> arrange(QList<LyricLine> lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const LyricLine& a, const LyricLine& b) { return a.startMs < b.startMs; });
    QList<LyricLine> arranged;
    for (LyricLine& line : lines) {
        if (!arranged.isEmpty() && arranged.last().startMs == line.startMs &&
            arranged.last().translation.isEmpty() && !line.text.trimmed().isEmpty() &&
            !arranged.last().text.trimmed().isEmpty()) {
            arranged.last().translation = line.text.trimmed();
            continue;
        }
        arranged.append(std::move(line));
    }
    for (qsizetype i = 0; i + 1 < arranged.size(); ++i) {
        if (arranged[i].durationMs < 0) {
            arranged[i].durationMs = arranged[i + 1].startMs - arranged[i].startMs;
        }
    }
    return arranged;
}

} // namespace

bool looksWordTimed(const QString& text) {
    return wordTimedTag().match(text).hasMatch();
}

bool looksLineTimed(const QString& text) {
    return lineTimedTag().match(text).hasMatch();
}

TimedTextKind detectKind(const QString& text) {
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
    for (const QString& raw : splitLines(text)) {
        QStringView rest(raw);
        QList<qint64> starts;
        while (true) {
            const auto time = leadingTimeTag().match(rest);
            if (time.hasMatch()) {
                const qint64 minutes = time.captured(1).toLongLong();
                const qint64 seconds = time.captured(2).toLongLong();
                starts.append((minutes * 60 + seconds) * 1000 + fractionMs(time.captured(3)));
                rest = rest.mid(time.capturedEnd(0));
                continue;
            }
            const auto other = leadingOtherTag().match(rest);
            if (other.hasMatch() && starts.isEmpty()) {
                rest = {};
                break;
            }
            break;
        }
        for (const qint64 start : starts) {
            LyricLine line;
            line.startMs = start;
            line.text = rest.trimmed().toString();
            lines.append(line);
        }
    }
    return arrange(std::move(lines));
}

QList<LyricLine> parseWordTimed(const QString& text) {
    QList<LyricLine> lines;
    for (const QString& raw : splitLines(text)) {
        const auto tag = wordTimedTag().match(raw);
        if (!tag.hasMatch()) {
            continue;
        }
        LyricLine line;
        line.startMs = tag.captured(1).toLongLong();
        line.durationMs = tag.captured(2).toLongLong();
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
            word.startMs = timing.captured(1).toLongLong();
            word.durationMs = timing.captured(2).toLongLong();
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
        line.text = line.text.trimmed();
        lines.append(std::move(line));
    }
    return arrange(std::move(lines));
}

QList<LyricLine> parsePlain(const QString& text) {
    QList<LyricLine> lines;
    for (const QString& raw : splitLines(text)) {
        if (!raw.trimmed().isEmpty()) {
            LyricLine line;
            line.text = raw.trimmed();
            lines.append(line);
        }
    }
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

QString convertLineTimedToWordTimed(const QString& text, qint64 durationMs) {
    if (durationMs <= 0) {
        throw std::invalid_argument("The track's duration must be positive.");
    }
    const QList<LyricLine> lines = parseLineTimed(text);
    if (lines.isEmpty()) {
        throw std::invalid_argument("The text has no timed line.");
    }
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LyricLine& line = lines[i];
        const qint64 end =
            i + 1 < lines.size() ? lines[i + 1].startMs : std::max(durationMs, line.startMs);
        const qint64 length = std::max<qint64>(0, end - line.startMs);
        QString converted = QStringLiteral("[%1,%2]").arg(line.startMs).arg(length);
        const qsizetype count = line.text.size();
        for (qsizetype c = 0; c < count; ++c) {
            const qint64 wordStart = line.startMs + length * c / count;
            const qint64 wordEnd = line.startMs + length * (c + 1) / count;
            converted += line.text.at(c);
            converted += QStringLiteral("(%1,%2)").arg(wordStart).arg(wordEnd - wordStart);
        }
        out.append(converted);
        if (!line.translation.isEmpty()) {
            out.append(QStringLiteral("[%1,%2]%3(%1,%2)")
                           .arg(line.startMs)
                           .arg(length)
                           .arg(line.translation));
        }
    }
    return out.join(u'\n');
}

} // namespace varnette::lyrics
