// The timed-text parser of the lyric view: line-timed text with translations, word-timed text,
// the conversion between them and the current line.
#include "platform/lyrics/lyric_timeline.h"
#include "platform/lyrics/timed_text_parser.h"

#include <QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace varnette::lyrics;

namespace {

QStringList lyricLineTexts(const QList<LyricLine>& lines) {
    QStringList texts;
    for (const LyricLine& line : lines) {
        texts.append(QStringLiteral("%1 %2%3")
                         .arg(line.startMs)
                         .arg(line.text, line.translation.isEmpty()
                                             ? QString()
                                             : QStringLiteral(" / ") + line.translation));
    }
    return texts;
}

} // namespace

TEST(TimedTextParser, SeveralTagsUnsortedTagsAndTranslationsMakeSortedLines) {
    const QString text = QStringLiteral("[ti:晴天]\n[offset:500]\n"
                                        "[00:20.50][01:10.5]副歌\r\n"
                                        "[00:05.00]第一句\n"
                                        "[00:05.00]The first line\n"
                                        "[00:12.345]第二句\n"
                                        "[75:03.00]最后\n"
                                        "no tag here\n");
    const QList<LyricLine> lines = parseLineTimed(text);
    EXPECT_EQ(lyricLineTexts(lines), QStringList({"5000 第一句 / The first line", "12345 第二句",
                                                  "20500 副歌", "70500 副歌", "4503000 最后"}));
    EXPECT_EQ(lines[0].durationMs, 7345);
    EXPECT_EQ(lines.last().durationMs, -1);
    EXPECT_EQ(detectKind(text), TimedTextKind::lineTimed);
}

TEST(TimedTextParser, ABracketedPairOfNumbersMakesWordTimedTextEvenBesideLineTags) {
    const QString text = QStringLiteral("[00:01.00]旧\n[1000,2000]晴(1000,1000)天(2000,1000)\n"
                                        "[3000,1000]雨(3000,1000)");
    EXPECT_EQ(detectKind(text), TimedTextKind::wordTimed);
    const QList<LyricLine> lines = parseTimedText(text);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text, "晴天");
    EXPECT_EQ(lines[0].words.size(), 2);
    EXPECT_DOUBLE_EQ(lineProgress(lines[0], 1500), 0.25);
    EXPECT_DOUBLE_EQ(lineProgress(lines[0], 2500), 0.75);
    EXPECT_DOUBLE_EQ(lineProgress(lines[0], 9000), 1.0);
    EXPECT_EQ(detectKind(QStringLiteral("只是文字\n没有时间")), TimedTextKind::plain);
    EXPECT_EQ(parseTimedText(QStringLiteral("只是文字\n\n没有时间")).size(), 2);
}

TEST(TimedTextParser, ConversionKeepsLineTimesTranslationsAndEndsAtTheTrack) {
    const QString lrc = QStringLiteral("[00:01.00]晴天\n[00:01.00]Sunny\n[00:03.00]雨");
    const QString converted = convertLineTimedToWordTimed(lrc, 5000);
    EXPECT_EQ(converted, "[1000,2000]晴(1000,1000)天(2000,1000)\n[1000,2000]Sunny(1000,2000)\n"
                         "[3000,2000]雨(3000,2000)");
    const QList<LyricLine> lines = parseTimedText(converted);
    EXPECT_EQ(lyricLineTexts(lines), QStringList({"1000 晴天 / Sunny", "3000 雨"}));
    EXPECT_THROW(convertLineTimedToWordTimed(lrc, 0), std::invalid_argument);
    EXPECT_THROW(convertLineTimedToWordTimed(QStringLiteral("plain"), 5000), std::invalid_argument);
}

TEST(TimedTextParser, HugeTimesAreHeldAtTheLatestTimeAndStayInOrder) {
    const QString huge = QStringLiteral("99999999999999999999999999");
    const struct {
        const char* name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"line tag minutes",
         QStringLiteral("[00:01.00]a\n[%1:00.00]b\n[00:02.00]c").arg(huge),
         {"1000 a", "2000 c", QStringLiteral("%1 b").arg(kLatestTimeMs)}},
        {"minutes just beyond 64 bits",
         QStringLiteral("[153722867280912931:00]x\n[00:01]y"),
         {"1000 y", QStringLiteral("%1 x").arg(kLatestTimeMs)}},
        {"word-timed start and duration",
         QStringLiteral("[%1,%1]a(%1,%1)b\n[1000,500]c(1000,500)").arg(huge),
         {"1000 c", QStringLiteral("%1 ab").arg(kLatestTimeMs)}},
    };
    for (const auto& c : cases) {
        const QList<LyricLine> lines = parseTimedText(c.text);
        EXPECT_EQ(lyricLineTexts(lines), c.lines) << c.name;
        // Neither the current line nor its sweep overflows at the far end.
        EXPECT_EQ(currentLineIndex(lines, std::numeric_limits<qint64>::max()), lines.size() - 1)
            << c.name;
        EXPECT_GE(lineProgress(lines.last(), std::numeric_limits<qint64>::max()), 0.0) << c.name;
    }
    // The conversion's even shares of a held time stay within it.
    const QList<LyricLine> converted =
        toWordTimedLines(parseLineTimed(QStringLiteral("[%1:00]晴天").arg(huge)),
                         std::numeric_limits<qint64>::max());
    ASSERT_EQ(converted.size(), 1);
    EXPECT_EQ(converted[0].words.size(), 2);
    EXPECT_GE(converted[0].words[1].startMs, kLatestTimeMs);
}

namespace {

// The fastest of three parses, in nanoseconds: the least disturbed by the machine's load.
template <typename Parse>
qint64 fastestOfThree(Parse parse) {
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        parse();
        best = std::min(best, clock.nsecsElapsed());
    }
    return std::max<qint64>(best, 1);
}

QString distinctTags(int count) {
    QString tags;
    for (int n = 0; n < count; ++n) {
        tags += QStringLiteral("[%1:%2.00]")
                    .arg(n / 60, 2, 10, QChar(u'0'))
                    .arg(n % 60, 2, 10, QChar(u'0'));
    }
    return tags + u'x';
}

} // namespace

// The cost is checked as a ratio against a text of the same shape at (or within) the bounds,
// parsed in the same run, so a loaded machine slows both alike.
TEST(TimedTextParser, AHostileTextIsReadOnlyUpToItsBounds) {
    // Many tags on one line of a long text, and a text far longer than any song.
    const QString words(30000, u'词');
    const QString manyTags = QStringLiteral("[00:01.00]").repeated(20000) + words;
    const QString oneTag = QStringLiteral("[00:01.00]") + words;
    const QString line = QStringLiteral("[00:01.00]一句\n");
    const QString manyLines = line.repeated(20 * kMaxLyricLines);
    const QString linesAtTheBound = line.repeated(kMaxLyricLines);
    const QList<LyricLine> fromTags = parseLineTimed(manyTags);
    const QList<LyricLine> fromLines = parseLineTimed(manyLines);
    const QList<LyricLine> plain = parsePlain(QStringLiteral("一句\n").repeated(100000));
    qsizetype expanded = 0;
    for (const LyricLine& parsed : fromTags) {
        expanded += parsed.text.size();
    }
    EXPECT_LE(expanded, kMaxLyricTextChars + 30000);
    EXPECT_LE(fromLines.size(), kMaxLyricLines);
    EXPECT_EQ(plain.size(), kMaxLyricLines);

    // 20,000 tags over one text cost about the few copies of it that the bound lets through
    // (unbounded, 20,000 copies); twenty times the lines cost about the bounded part of them
    // (unbounded, twenty times as much).
    const double tagsRatio = double(fastestOfThree([&] { parseLineTimed(manyTags); })) /
                             double(fastestOfThree([&] { parseLineTimed(oneTag); }));
    const double linesRatio = double(fastestOfThree([&] { parseLineTimed(manyLines); })) /
                              double(fastestOfThree([&] { parseLineTimed(linesAtTheBound); }));
    EXPECT_LT(tagsRatio, 2000.0);
    EXPECT_LT(linesRatio, 10.0);
    // Tags alone, linear in their number: 6,554 distinct ones, 64 Ki characters, on one line,
    // against a tenth of them (quadratic work would cost a hundred times as much).
    const QString tenTimes = distinctTags(6554);
    const QString once = distinctTags(655);
    EXPECT_EQ(parseLineTimed(tenTimes).size(), kMaxLyricLines);
    const double distinctRatio = double(fastestOfThree([&] { parseLineTimed(tenTimes); })) /
                                 double(fastestOfThree([&] { parseLineTimed(once); }));
    EXPECT_LT(distinctRatio, 30.0);
}

TEST(LyricTimeline, TheCurrentLineIsTheLastThatStarted) {
    const QList<LyricLine> lines =
        parseLineTimed(QStringLiteral("[00:01.00]a\n[00:02.00]b\n[00:02.00]b2\n[00:04.00]c"));
    const struct {
        qint64 position;
        qsizetype index;
    } cases[] = {{0, -1},   {999, -1}, {1000, 0}, {1999, 0},
                 {2000, 1}, {3999, 1}, {4000, 2}, {99999, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(currentLineIndex(lines, c.position), c.index) << c.position;
    }
    EXPECT_EQ(currentLineIndex(parsePlain(QStringLiteral("x")), 5000), -1);
    EXPECT_EQ(currentLineIndex({}, 5000), -1);
}
