// The lyric view's controller: offset, taps, the selection, and the cost of a position update.
#include "platform/lyrics/lyric_view_controller.h"
#include "tests/support/model_signal_log.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <vector>

using namespace varnette::lyrics;

TEST(LyricViewController, AnOffsetMovesTheCurrentLineButATapSeeksToTheTextsTime) {
    LyricViewController view;
    view.loadText(QStringLiteral("[00:05.00]前\n[00:10.00]后"));
    view.setOffsetMs(500);
    view.setPositionMs(9400);
    EXPECT_EQ(view.currentIndex(), 0);
    view.setPositionMs(9500);
    EXPECT_EQ(view.currentIndex(), 1);

    QSignalSpy taps(&view, &LyricViewController::lineTapped);
    view.tapLine(1);
    view.tapLine(7);
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0][0].toLongLong(), 10000);

    // A new text resets the lines and the current line follows it.
    view.loadText(QString());
    EXPECT_EQ(view.lines()->rowCount(), 0);
    EXPECT_EQ(view.currentIndex(), -1);
}

// A text loaded again (the lyrics state told anew) keeps the view's rows and delegates; only
// another song's lines reset them.
TEST(LyricViewController, LinesTellTheViewWhatChangedAndAnotherSongResets) {
    const auto line = [](qint64 startMs, const char* text, const char* translation = "") {
        return LyricLine{.startMs = startMs,
                         .durationMs = -1,
                         .text = QString::fromUtf8(text),
                         .translation = QString::fromUtf8(translation),
                         .words = {}};
    };
    const QList<LyricLine> song{line(1000, "一"), line(2000, "二")};
    const struct {
        const char* what;
        QList<LyricLine> lines;
        QStringList told;
    } loads[] = {
        {"the same lines", song, {}},
        {"a translation came", {line(1000, "一"), line(2000, "二", "two")}, {"change 1"}},
        {"another song", {line(500, "三"), line(1500, "四")}, {"reset"}},
        {"no lyrics", {}, {"remove 0-1"}},
        {"lines again", song, {"insert 0-1"}},
    };
    LyricViewController view;
    QAbstractItemModelTester tester(view.lines(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.loadLines(song);
    varnette::testing::ModelSignalLog log(*view.lines());
    for (const auto& load : loads) {
        log.clear();
        view.loadLines(load.lines);
        EXPECT_EQ(log.lines, load.told) << load.what;
        EXPECT_EQ(view.lines()->rowCount(), load.lines.size()) << load.what;
    }
}

TEST(LyricViewController, ADragSelectsATimedLineUntilItEndsOrANewTextLoads) {
    LyricViewController view;
    view.loadText(QStringLiteral("[00:01.00]一\n[01:15.00]二"));
    QSignalSpy changes(&view, &LyricViewController::selectionChanged);
    view.selectLine(1, 120.0);
    EXPECT_TRUE(view.selectionActive());
    EXPECT_EQ(view.selectionStartMs(), 75000);
    EXPECT_DOUBLE_EQ(view.selectionY(), 120.0);
    view.selectLine(1, 120.0);
    EXPECT_EQ(changes.size(), 1);
    view.loadText(QStringLiteral("[00:01.00]一"));
    EXPECT_FALSE(view.selectionActive());
    view.selectLine(0, 10.0);
    view.endSelection();
    EXPECT_FALSE(view.selectionActive());
    EXPECT_EQ(view.selectionStartMs(), -1);
}

// 2,000 lines and a minute of position updates at 60 per second, as the progress ticks and
// the player's rebuilds give them: an update touches no row and tells the current line only
// when it changes, so its cost is a search of the starts (the time is printed, not judged).
TEST(LyricViewController, PositionUpdatesOn2000LinesCostMicroseconds) {
    QStringList lines;
    for (int i = 0; i < 2000; ++i) {
        lines.append(QStringLiteral("[%1:%2.00]第 %3 行歌词")
                         .arg(i / 60, 2, 10, QLatin1Char('0'))
                         .arg(i % 60, 2, 10, QLatin1Char('0'))
                         .arg(i));
    }
    LyricViewController view;
    QElapsedTimer load;
    load.start();
    view.loadText(lines.join(u'\n'));
    const qint64 loadUs = load.nsecsElapsed() / 1000;
    ASSERT_EQ(view.lines()->rowCount(), 2000);

    varnette::testing::ModelSignalLog rows(*view.lines());
    QSignalSpy currentChanges(&view, &LyricViewController::currentIndexChanged);
    int linesReached = 0;
    std::vector<qint64> costs;
    constexpr int updates = 60 * 60;
    for (int tick = 0; tick < updates; ++tick) {
        const int before = view.currentIndex();
        QElapsedTimer timer;
        timer.start();
        view.setPositionMs(qint64(tick) * 1000 * 2000 / updates);
        costs.push_back(timer.nsecsElapsed());
        linesReached += view.currentIndex() != before ? 1 : 0;
    }
    std::sort(costs.begin(), costs.end());
    const double medianUs = double(costs[costs.size() / 2]) / 1000.0;
    const double worstUs = double(costs.back()) / 1000.0;
    std::cout << "[ TIMING   ] 2000 lines: load " << loadUs << " us; " << updates
              << " position updates: median " << medianUs << " us, worst " << worstUs
              << " us (a frame at 60 Hz is 16667 us)" << std::endl;
    EXPECT_EQ(rows.lines, QStringList());
    EXPECT_EQ(currentChanges.count(), linesReached);
    EXPECT_GT(linesReached, 1900);
    EXPECT_GT(view.currentIndex(), 1900);
}
