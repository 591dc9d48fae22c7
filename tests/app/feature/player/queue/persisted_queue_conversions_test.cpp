// Queue entries to their stored form and back.
#include "app/feature/player/data/persisted_queue_conversions.h"
#include "app/feature/player/domain/playable_item.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace varnette::app;

namespace {

// Every field set, each to a value no other field has, so a swapped pair shows.
PlayableItem fullItem() {
    PlayableItem item;
    item.aid = 3000000001;
    item.bvid = "BV1A";
    item.title = "title";
    item.author = "author";
    item.coverUrl = "https://i0.hdslb.com/c.jpg";
    item.cid = 4000000002;
    item.page = 2;
    item.pageTitle = "page title";
    item.durationText = "03:21";
    item.playCountText = "play";
    item.danmakuCountText = "danmaku";
    item.likeCountText = "like";
    item.coinCountText = "coin";
    item.favoriteCountText = "favorite";
    item.shareCountText = "share";
    item.replyCount = 17;
    item.replyCountText = "reply";
    item.publishTimeText = "2024-05-01";
    item.description = "description";
    return item;
}

PlayableItem bareItem() {
    PlayableItem item;
    item.bvid = "BV1B";
    return item;
}

} // namespace

TEST(PersistedQueueConversions, CopyEveryFieldBothWays) {
    for (const PlayableItem& item : {fullItem(), bareItem()}) {
        const PersistedPlayableItem stored = fromPlayableItem(item);
        EXPECT_EQ(toPlayableItem(stored), item) << item.toString().toStdString();
        // The stored text form lists the same fields with the same values.
        EXPECT_EQ(stored.toString().mid(QStringLiteral("PersistedPlayableItem").size()),
                  item.toString().mid(QStringLiteral("PlayableItem").size()));
    }
    EXPECT_EQ(fromPlayableItem(fullItem()).replyCount, 17);
    EXPECT_EQ(fromPlayableItem(fullItem()).replyCountText, "reply");
}
