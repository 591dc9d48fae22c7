/*
 * Checks what a comment shows in the different places it can appear, and how the list model
 * announces changes to its rows. The card tests feed one item through commentCardData and vary the
 * place or the reply count. The model test records the signals, because a view keeps its rows on
 * an insert but starts over on a reset.
 */
#include "app/feature/comment/ui/comment_card_data.h"
#include "app/feature/comment/ui/comment_list_model.h"
#include "tests/support/model_signal_log.h"

#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>

using namespace varnette::app;

namespace {

CommentItem comment(qint64 rpid, qint64 replyCount = 0) {
    CommentItem item;
    item.rpid = rpid;
    item.replyCount = replyCount;
    item.memberName = QStringLiteral("听众");
    return item;
}

} // namespace

TEST(CommentCardDataTest, APreviewCutNeverSplitsAnEmoji) {
    const QString twenty(20, QLatin1Char('a'));
    // Twenty code units still fit uncut; the twenty-first brings the cut and the dots.
    EXPECT_EQ(replyPreviewText(twenty), twenty);
    EXPECT_EQ(replyPreviewText(twenty + QLatin1Char('b')), twenty + QStringLiteral("..."));
    // The 20th code unit is the first half of 🎵: without the mend the cut showed "�".
    const QString emoji = QString(19, QLatin1Char('a')) + QStringLiteral("🎵尾巴");
    EXPECT_EQ(replyPreviewText(emoji), QString(19, QLatin1Char('a')) + QStringLiteral("..."));
}

TEST(CommentCardDataTest, WhatEachPlaceShows) {
    // The item counts no replies yet embeds three. The previews come from the embedded ones, at
    // most two, while the link follows the count.
    CommentItem item = comment(1, 0);
    item.isTop = true;
    item.isHidden = true;
    item.action = 1;
    item.replies = {comment(2), comment(3), comment(4)};
    const CommentCard listed = commentCardData(item, CommentCardPlace::list);
    EXPECT_EQ(listed.text, QStringLiteral("该评论没有文本内容"));
    EXPECT_EQ(listed.previews.size(), 2);
    EXPECT_TRUE(listed.replyLink.isEmpty()); // no replies counted
    EXPECT_TRUE(listed.liked);

    item.replyCount = 3;
    EXPECT_EQ(commentCardData(item, CommentCardPlace::list).replyLink,
              QStringLiteral("查看全部 3 条回复"));
    // The same item has previews and a link in the list, so their absence here comes from the
    // place alone.
    const CommentCard pinned = commentCardData(item, CommentCardPlace::pinned);
    EXPECT_TRUE(pinned.topBadge);
    EXPECT_TRUE(pinned.previews.isEmpty());
    EXPECT_TRUE(pinned.replyLink.isEmpty());
    const CommentCard root = commentCardData(item, CommentCardPlace::sheetRoot);
    EXPECT_FALSE(root.topBadge);
    EXPECT_TRUE(root.hiddenBadge);
    EXPECT_FALSE(commentCardData(item, CommentCardPlace::sheetReply).hiddenBadge);
}

TEST(CommentListModelTest, ALaterPageArrivesAsInsertedRowsAndAnotherListResets) {
    CommentListModel model(CommentCardPlace::list);
    varnette::testing::ModelSignalLog log(model);
    model.update({comment(1), comment(2)});
    // The new list starts with the two rows already there, so only the rest is inserted. The
    // repeated comment 1 is kept as a row of its own.
    model.update({comment(1), comment(2), comment(3), comment(1)});
    EXPECT_EQ(log.lines, (QStringList{"insert 0-1", "insert 2-3"}));
    log.clear();
    // This list does not begin with the old rows, so it cannot be told as an insertion.
    model.update({comment(9)});
    EXPECT_EQ(log.lines, QStringList{"reset"});
    EXPECT_EQ(model.rowCount(), 1);
}
