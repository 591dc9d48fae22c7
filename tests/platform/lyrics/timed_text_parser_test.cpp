// The timed-text parser of the lyric view: line-timed text with translations, word-timed text,
// the conversion between them and the current line.
#include "platform/lyrics/lyric_timeline.h"
#include "platform/lyrics/timed_text_parser.h"

#include <gtest/gtest.h>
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
