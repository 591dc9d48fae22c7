/*
 * Checks the texts of the player's queue: the header made from a length and a play mode, and the
 * detail of a row made from one item. The functions are called directly with plain values.
 */
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/ui/queue/player_queue_texts.h"

#include <gtest/gtest.h>
#include <vector>

namespace varnette::app {
namespace {

TEST(PlayerQueueTexts, TheHeaderNamesTheLengthAndTheMode) {
    EXPECT_EQ(queueSummaryText(40, PlayerQueueMode::sequence), QStringLiteral("40 项 · 列表循环"));
    EXPECT_EQ(queueSummaryText(1, PlayerQueueMode::singleRepeat),
              QStringLiteral("1 项 · 单曲循环"));
    EXPECT_EQ(queueSummaryText(0, PlayerQueueMode::shuffle), QStringLiteral("0 项 · 随机播放"));
}

TEST(PlayerQueueTexts, ARowShowsItsPageOrItsAuthor) {
    struct Case {
        std::optional<int> page;
        std::optional<QString> pageTitle;
        QString expected;
    };
    // A blank title counts as none, so the author shows even with page 2. A real title is trimmed,
    // and without a page number it is labelled P1.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, "周杰伦"},
        {2, QStringLiteral("   "), "周杰伦"},
        {2, QStringLiteral("  晴天 (Live)  "), "P2 · 晴天 (Live)"},
        {std::nullopt, QStringLiteral("序曲"), "P1 · 序曲"},
    };
    for (const Case& row : cases) {
        PlayableItem item;
        item.bvid = QStringLiteral("BV1");
        item.author = QStringLiteral("周杰伦");
        item.page = row.page;
        item.pageTitle = row.pageTitle;
        EXPECT_EQ(queueRowDetail(item), row.expected);
    }
}

} // namespace
} // namespace varnette::app
