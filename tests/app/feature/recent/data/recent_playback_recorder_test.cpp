// Recent playback as the player records it: newest first, one entry per stable id, ten at
// most, and still there after the store is opened again.
#include "app/feature/recent/data/recent_playback_recorder.h"
#include "tests/app/core/storage/box_test_support.h"

using namespace varnette::app;
using namespace varnette::app::testing;

namespace {

PlayableItem track(const QString& bvid, std::optional<qint64> cid = std::nullopt) {
    PlayableItem item;
    item.bvid = bvid;
    item.cid = cid;
    item.title = QStringLiteral("标题 ") + bvid;
    item.author = QStringLiteral("作者");
    item.pageTitle = QStringLiteral("P1");
    return item;
}

class RecentPlaybackRecorderTest : public BoxStoreTest {
protected:
    RecentPlaybackRecorderTest() { open(QStringLiteral("recent_playback")); }

    TypedBox<RecentPlaybackEntry> box() {
        return store().typedBox<RecentPlaybackEntry>(QStringLiteral("recent_playback"));
    }
    void record(const PlayableItem& item) { await(recordRecentPlayback(box(), item)); }

    // The stored entries as "bvid/cid", in stored order, read from a freshly opened store.
    QStringList reopenedIds() {
        reopenStore();
        open(QStringLiteral("recent_playback"));
        QStringList ids;
        for (const RecentPlaybackEntry& entry : box().values()) {
            ids.append(entry.bvid + QLatin1Char('/') +
                       (entry.cid ? QString::number(*entry.cid) : QStringLiteral("-")));
        }
        return ids;
    }
};

} // namespace

TEST_F(RecentPlaybackRecorderTest, NewestFirstAndAReplayMovesToTheFrontWithoutADuplicate) {
    record(track("BVa", 1));
    record(track("BVb", 2));
    // Another page of the same video is another item.
    record(track("BVa", 3));
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    record(track("BVb", 2));

    EXPECT_EQ(reopenedIds(), QStringList({"BVb/2", "BVa/3", "BVa/1"}));
    const RecentPlaybackEntry newest = box().values().first();
    EXPECT_EQ(newest.title, "标题 BVb");
    EXPECT_GE(newest.playedAtEpochMs, before);
}

TEST_F(RecentPlaybackRecorderTest, KeepsTheTenNewest) {
    for (int i = 1; i <= 11; ++i) {
        record(track(QStringLiteral("BV%1").arg(i)));
    }
    const QStringList ids = reopenedIds();
    ASSERT_EQ(ids.size(), 10);
    EXPECT_EQ(ids.first(), "BV11/-");
    EXPECT_EQ(ids.last(), "BV2/-");
}
