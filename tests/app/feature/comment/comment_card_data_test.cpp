#include "app/feature/comment/ui/comment_card_data.h"
#include "app/feature/comment/ui/comment_list_model.h"

#include <QSignalSpy>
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
    EXPECT_EQ(replyPreviewText(twenty), twenty);
    EXPECT_EQ(replyPreviewText(twenty + QLatin1Char('b')), twenty + QStringLiteral("..."));
    // The 20th code unit is the first half of 🎵: without the mend the cut showed "�".
    const QString emoji = QString(19, QLatin1Char('a')) + QStringLiteral("🎵尾巴");
    EXPECT_EQ(replyPreviewText(emoji), QString(19, QLatin1Char('a')) + QStringLiteral("..."));
}

TEST(CommentCardDataTest, WhatEachPlaceShows) {
    CommentItem item = comment(1, 0);
    item.isTop = true;
    item.isHidden = true;
    item.action = 1;
    item.replies = {comment(2), comment(3), comment(4)};
    const QVariantMap listed = commentCardData(item, CommentCardPlace::list);
    EXPECT_EQ(listed.value("text").toString(), QStringLiteral("该评论没有文本内容"));
    EXPECT_EQ(listed.value("previews").toList().size(), 2);
    EXPECT_TRUE(listed.value("replyLink").toString().isEmpty()); // no replies counted
    EXPECT_TRUE(listed.value("liked").toBool());

    item.replyCount = 3;
    EXPECT_EQ(commentCardData(item, CommentCardPlace::list).value("replyLink").toString(),
              QStringLiteral("查看全部 3 条回复"));
    const QVariantMap pinned = commentCardData(item, CommentCardPlace::pinned);
    EXPECT_TRUE(pinned.value("topBadge").toBool());
    EXPECT_TRUE(pinned.value("previews").toList().isEmpty());
    EXPECT_TRUE(pinned.value("replyLink").toString().isEmpty());
    const QVariantMap root = commentCardData(item, CommentCardPlace::sheetRoot);
    EXPECT_FALSE(root.value("topBadge").toBool());
    EXPECT_TRUE(root.value("hiddenBadge").toBool());
    EXPECT_FALSE(commentCardData(item, CommentCardPlace::sheetReply).value("hiddenBadge").toBool());
}

TEST(CommentListModelTest, ALaterPageArrivesAsInsertedRowsAndAnotherListResets) {
    CommentListModel model(CommentCardPlace::list);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.update({comment(1), comment(2)});
    model.update({comment(1), comment(2), comment(3), comment(1)});
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted.last().at(1).toInt(), 2);
    EXPECT_EQ(inserted.last().at(2).toInt(), 3);
    EXPECT_EQ(reset.size(), 0);
    model.update({comment(9)});
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model.rowCount(), 1);
}
