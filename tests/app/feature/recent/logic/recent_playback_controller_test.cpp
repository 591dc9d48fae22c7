// Recent playback as the player records it: newest first, one entry per stable id, ten at
// most, still there after the store is opened again (also after a write that failed), and
// recordings that overlap queued.
#include "app/core/storage/box_errors.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/recent/logic/recent_playback_controller.h"
#include "tests/app/core/storage/box_test_support.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

// Leaving out the cid gives an item without one, listed as "-" by the fixture's reopenedIds().
PlayableItem track(const QString& bvid, std::optional<qint64> cid = std::nullopt) {
    PlayableItem item;
    item.bvid = bvid;
    item.cid = cid;
    item.title = QStringLiteral("标题 ") + bvid;
    item.author = QStringLiteral("作者");
    item.pageTitle = QStringLiteral("P1");
    return item;
}

// A store that takes a turn of the event loop between reading the list and rewriting it, as
// a slower store would.
class SlowRecentPlaybackRepository : public RecentPlaybackLocalRepository {
public:
    using RecentPlaybackLocalRepository::RecentPlaybackLocalRepository;

protected:
    // The zero timer resumes this coroutine on a later turn of the event loop, which gives
    // overlapping recordings a chance to run in between. The list is taken by value, so it lives
    // on in the coroutine while it is suspended.
    QCoro::Task<void> rewrite(QList<RecentPlaybackEntry> entries) override {
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0);
        co_await turn;
        co_await RecentPlaybackLocalRepository::rewrite(std::move(entries));
    }
};

class RecentPlaybackControllerTest : public BoxStoreTest {
protected:
    RecentPlaybackControllerTest() { open(QStringLiteral("recent_playback")); }

    TypedBox<RecentPlaybackEntry> box() {
        return store().typedBox<RecentPlaybackEntry>(QStringLiteral("recent_playback"));
    }
    // Created on first use, so a test can fill the box beforehand and have the controller load it.
    // The same controller then serves until reopenedIds() drops it.
    RecentPlaybackController& controller() {
        if (!m_controller) {
            m_controller = std::make_unique<RecentPlaybackController>(
                std::make_shared<RecentPlaybackLocalRepository>(box()));
        }
        return *m_controller;
    }
    void record(const PlayableItem& item) { await(controller().recordItem(item)); }

    // The stored entries as "bvid/cid", in stored order, read from a freshly opened store.
    QStringList reopenedIds() {
        // The controller goes first, as its repository holds a box of the store about to be
        // reopened. The next call of controller() makes a new one over the new box.
        m_controller.reset();
        reopenStore();
        open(QStringLiteral("recent_playback"));
        QStringList ids;
        for (const RecentPlaybackEntry& entry : box().values()) {
            ids.append(entry.bvid + QLatin1Char('/') +
                       (entry.cid ? QString::number(*entry.cid) : QStringLiteral("-")));
        }
        return ids;
    }

private:
    std::unique_ptr<RecentPlaybackController> m_controller;
};

} // namespace

TEST_F(RecentPlaybackControllerTest, NewestFirstAndAReplayMovesToTheFrontWithoutADuplicate) {
    record(track("BVa", 1));
    record(track("BVb", 2));
    // Another page of the same video is another item, and so is the video without a cid.
    record(track("BVa", 3));
    record(track("BVa"));
    // Taken just before the replay, so the check at the end shows that the entry got a new play
    // time and did not keep its first one.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    record(track("BVb", 2));
    // Five recordings, four entries: the replay of BVb took the place of its earlier entry.
    EXPECT_EQ(controller().state().size(), 4);
    EXPECT_EQ(controller().state().first().stableId(), "bvid:BVb:cid:2");

    EXPECT_EQ(reopenedIds(), QStringList({"BVb/2", "BVa/-", "BVa/3", "BVa/1"}));
    const RecentPlaybackEntry newest = box().values().first();
    EXPECT_EQ(newest.title, "标题 BVb");
    // The entry turned back into a playable item keeps the identity it was recorded under.
    EXPECT_EQ(newest.toPlayableItem().stableId(), "bvid:BVb:cid:2");
    EXPECT_GE(newest.playedAtEpochMs, before);
}

TEST_F(RecentPlaybackControllerTest, KeepsTheTenNewest) {
    for (int i = 1; i <= 11; ++i) {
        record(track(QStringLiteral("BV%1").arg(i)));
    }
    const QStringList ids = reopenedIds();
    ASSERT_EQ(ids.size(), 10);
    EXPECT_EQ(ids.first(), "BV11/-");
    // Of eleven recordings, BV1 is the oldest and drops out.
    EXPECT_EQ(ids.last(), "BV2/-");
}

TEST_F(RecentPlaybackControllerTest, ABoxOfMoreThanTenLoadsAsItsTenNewest) {
    QList<RecentPlaybackEntry> stored;
    for (int i = 0; i < 12; ++i) {
        // 7 and 12 share no factor, so the twelve times are 1000 to 1011, each once and out of
        // order: 1000, 1007, 1002 and so on. Loading has to sort by time; keeping the stored order
        // would fail.
        stored.append(RecentPlaybackEntry::fromPlayableItem(track(QStringLiteral("BV%1").arg(i)),
                                                            1000 + (i * 7) % 12));
    }
    // Written straight to the box, past the controller and its limit of ten.
    await(box().addAll(stored));
    const QList<RecentPlaybackEntry> loaded = controller().state();
    ASSERT_EQ(loaded.size(), 10);
    for (qsizetype i = 1; i < loaded.size(); ++i) {
        EXPECT_GT(loaded[i - 1].playedAtEpochMs, loaded[i].playedAtEpochMs);
    }
    // Of the times 1000 to 1011 the ten newest end at 1002.
    EXPECT_EQ(loaded.last().playedAtEpochMs, 1002);
}

TEST_F(RecentPlaybackControllerTest, OverlappingRecordingsKeepEveryItemOnce) {
    RecentPlaybackController slow(std::make_shared<SlowRecentPlaybackRepository>(box()));
    const QStringList played = {"BVa", "BVb", "BVa", "BVc"};
    std::vector<QCoro::Task<void>> recordings;
    for (const QString& bvid : played) {
        // A QCoro task starts when it is called, so all four recordings are under way before the
        // first is awaited.
        recordings.push_back(slow.recordItem(track(bvid)));
    }
    for (QCoro::Task<void>& recording : recordings) {
        await(std::move(recording));
    }
    QStringList stateIds;
    for (const RecentPlaybackEntry& entry : slow.state()) {
        stateIds.append(entry.bvid);
    }
    // In order of play the list grows as BVa, then BVb BVa, then BVa BVb, then BVc BVa BVb. A
    // recording that worked from an outdated list would lose or repeat an entry.
    EXPECT_EQ(stateIds, QStringList({"BVc", "BVa", "BVb"}));
    EXPECT_EQ(reopenedIds(), QStringList({"BVc/-", "BVa/-", "BVb/-"}));
}

TEST_F(RecentPlaybackControllerTest, AFailedWriteKeepsTheHistoryThatWasThere) {
    record(track("BVa"));
    record(track("BVb"));
    const QStringList before = reopenedIds();
    // The box refuses one write: the new list's, after the clear.
    bool refuseNext = true;
    reopenStore([&refuseNext](QFile& file, qint64 offset, QByteArrayView bytes) -> qint64 {
        // Only the history's own file is hit, and only once, so later writes, such as one putting
        // the old list back, go through.
        if (refuseNext && file.fileName().endsWith(QStringLiteral("recent_playback.box"))) {
            refuseNext = false;
            return -1;
        }
        return writeAtOffset(file, offset, bytes);
    });
    open(QStringLiteral("recent_playback"));
    RecentPlaybackController failing(std::make_shared<RecentPlaybackLocalRepository>(box()));
    // A copy of the list as loaded, to compare with the state after the failure.
    const QList<RecentPlaybackEntry> shown = failing.state();

    EXPECT_THROW(await(failing.recordItem(track("BVc"))), BoxError);

    // Shows that the refusal really happened, so the error came from the write this test is about.
    EXPECT_FALSE(refuseNext);
    EXPECT_EQ(failing.state(), shown);
    // The state in memory is not enough: the stored list must also read back as before, in the
    // same order.
    EXPECT_EQ(reopenedIds(), before);
}
