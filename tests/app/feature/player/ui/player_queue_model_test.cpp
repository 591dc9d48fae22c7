// The queue's list model: each new queue reaches views as the smallest row change.
#include "app/feature/player/ui/player_queue_model.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/qt_printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

namespace varnette::app {
namespace {

PlayableItem entry(const QString& bvid) {
    PlayableItem item;
    item.bvid = bvid;
    item.title = bvid;
    return item;
}

QList<PlayableItem> entries(const QString& letters) {
    QList<PlayableItem> list;
    for (const QChar letter : letters) {
        list.append(entry(QString(letter)));
    }
    return list;
}

QStringList titles(const PlayerQueueModel& model) {
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        shown << model.data(model.index(row), PlayerQueueModel::TitleRole).toString();
    }
    return shown;
}

TEST(PlayerQueueModel, EachNewQueueIsTheSmallestRowChange) {
    const struct {
        const char* before;
        const char* after;
        QStringList told;
    } cases[] = {
        {"", "ABC", {"insert 0-2"}},
        {"ABC", "ABCD", {"insert 3-3"}},
        {"ABC", "AXBC", {"insert 1-1"}},
        {"ABC", "AC", {"remove 1-1"}},
        {"ABC", "", {"remove 0-2"}},
        // A queue may hold one stable id twice: rows are positions.
        {"ABA", "AB", {"remove 2-2"}},
        {"ABCD", "ACDB", {"move 1 to 4"}},
        {"ABCD", "ADBC", {"move 3 to 1"}},
        // Another video in a row's place is another row.
        {"ABC", "AXC", {"remove 1-1", "insert 1-1"}},
        {"ABCD", "AXYZD", {"remove 1-2", "insert 1-3"}},
    };
    for (const auto& c : cases) {
        PlayerQueueModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.update(entries(QString::fromLatin1(c.before)), std::nullopt);
        varnette::testing::ModelSignalLog log(model);
        model.update(entries(QString::fromLatin1(c.after)), std::nullopt);
        EXPECT_EQ(log.lines, c.told) << c.before << " → " << c.after;
        EXPECT_EQ(titles(model).join(""), QString::fromLatin1(c.after));
    }
}

// Its video is a row's identity: the page given its cid, or another page chosen, is the same
// row with new data, so the view keeps its delegate.
TEST(PlayerQueueModel, AnEntryGivenItsCidOrAnotherPageStaysItsRow) {
    PlayerQueueModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<PlayableItem> queue = entries("ABC");
    model.update(queue, 1);
    varnette::testing::ModelSignalLog log(model);

    queue[1].cid = 7;
    model.update(queue, 1);
    queue[1].cid = 8;
    queue[1].page = 2;
    model.update(queue, 1);
    EXPECT_EQ(log.lines, (QStringList{"change 1", "change 1 role isCurrent", "change 1",
                                      "change 1 role isCurrent"}));
    EXPECT_EQ(model.data(model.index(1), PlayerQueueModel::StableIdRole), "bvid:B:cid:8");
}

TEST(PlayerQueueModel, TheCurrentMarkMovesWithTwoRowChangesOnly) {
    PlayerQueueModel model;
    model.update(entries("ABCD"), 1);
    varnette::testing::ModelSignalLog log(model);

    model.update(entries("ABCD"), 3);
    EXPECT_EQ(log.lines, (QStringList{"change 1 role isCurrent", "change 3 role isCurrent"}));
    EXPECT_TRUE(model.data(model.index(3), PlayerQueueModel::IsCurrentRole).toBool());
    EXPECT_FALSE(model.data(model.index(1), PlayerQueueModel::IsCurrentRole).toBool());

    // Same index, but a row inserted before it: the entry under the mark changed.
    log.lines.clear();
    model.update(entries("XABCD"), 3);
    EXPECT_EQ(log.lines, (QStringList{"insert 0-0", "change 3 role isCurrent"}));

    log.lines.clear();
    model.update(entries("XABCD"), 7);
    EXPECT_EQ(log.lines, (QStringList{"change 3 role isCurrent"}));
}

// A load completes its entry beside the queue's list: the row is told as its one change, with
// no row compared or copied but the replaced ones, and a structural edit after it tells the
// edit alone, the completed entry having been shown already.
TEST(PlayerQueueModel, AnEntryReplacedBesideTheListIsItsRowsOneChange) {
    PlayerQueueModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QList<PlayableItem> list = entries("ABCD");
    PlayerQueue queue = list;
    model.update(queue, 2);
    varnette::testing::ModelSignalLog log(model);

    PlayableItem resolved = list[2];
    resolved.cid = 7;
    queue.replace(2, resolved);
    model.update(queue, 2);
    EXPECT_EQ(log.lines, (QStringList{"change 2"}));
    EXPECT_EQ(model.data(model.index(2), PlayerQueueModel::StableIdRole), "bvid:C:cid:7");

    log.clear();
    QList<PlayableItem> edited = queue.toList();
    edited.prepend(entry("X"));
    model.update(edited, 3);
    EXPECT_EQ(log.lines,
              (QStringList{"insert 0-0", "change 2 role isCurrent", "change 3 role isCurrent"}));
    EXPECT_EQ(model.data(model.index(3), PlayerQueueModel::StableIdRole), "bvid:C:cid:7");

    // Another queue after it: one reset.
    model.update(edited, std::nullopt);
    log.clear();
    PlayerQueue another = entries("PQRS");
    another.replace(1, entry("Y"));
    model.update(another, std::nullopt);
    model.update(entries("KLMN"), std::nullopt);
    EXPECT_EQ(log.lines, (QStringList{"reset", "reset"}));
    EXPECT_EQ(titles(model).join(""), "KLMN");
}

} // namespace
} // namespace varnette::app
