/*
 * Takes the reply controller from the chosen comment through its pages of replies, with the fake
 * site answering in queue order. The root is known before anything is loaded and is then replaced
 * by the one the page brings. Failures go to different fields, depending on whether the first page
 * or a later one was asked for.
 */
#include "app/feature/comment/logic/comment_reply_controller.h"

#include "tests/app/feature/comment/comment_site_fixture.h"

#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;

namespace {

// Its 3 likes differ from the 99 in replyPage, so a test can tell which root the state holds.
CommentItem chosenRoot() {
    CommentItem item;
    item.rpid = 1;
    item.replyCount = 45;
    item.likeCount = 3;
    item.memberName = QStringLiteral("楼主");
    return item;
}

// The replies get consecutive ids from firstReply on; count is the total the site claims and need
// not match how many are sent.
QJsonObject replyPage(int num, int count, qint64 firstReply, int replies) {
    QJsonObject root = commentObject(1);
    root.insert("like", 99);
    return {{"root", root},
            {"page", QJsonObject{{"num", num}, {"size", 20}, {"count", count}}},
            {"replies", commentObjects(firstReply, replies)}};
}

} // namespace

TEST_F(CommentSiteTest, ReplyPagesAppendToTheEndAndTheRootFollowsThePage) {
    const CommentReplySheetArgs args{commentTarget(), chosenRoot()};
    CommentReplyController& replies = followed(commentReplyControllerProvider(args));
    EXPECT_EQ(replies.state().rootItem, chosenRoot());
    // The total starts at 0 although the chosen comment already counts 45 replies; it is not taken
    // from there.
    EXPECT_EQ(replies.state().totalCount, 0);

    server.enqueue("GET", kReplyCommentsPath, commentReply(replyPage(1, 45, 100, 20)));
    server.enqueue("GET", kReplyCommentsPath, commentReply(replyPage(2, 45, 120, 20)));
    // Pages one and two bring the ids 100 to 139, so the five from 119 on are all repeats. They
    // still make 20 + 20 + 5 = 45 items, and three pages of 20 cover the count of 45.
    server.enqueue("GET", kReplyCommentsPath, commentReply(replyPage(3, 45, 119, 5)));
    await(replies.loadInitial());
    EXPECT_EQ(replies.state().items.size(), 20);
    EXPECT_EQ(replies.state().currentPage, 1);
    EXPECT_TRUE(replies.state().hasMore);
    EXPECT_EQ(replies.state().rootItem.likeCount, 99);
    EXPECT_TRUE(replies.state().rootItem.isTop);
    await(replies.loadNextPage());
    EXPECT_TRUE(replies.state().hasMore);
    await(replies.loadNextPage());
    EXPECT_EQ(replies.state().items.size(), 45); // a repeated reply is appended again
    EXPECT_FALSE(replies.state().hasMore);
    EXPECT_EQ(requestsTo(kReplyCommentsPath).last().queryValue(u"pn"), QStringLiteral("3"));
    // At the end a further call sends nothing, so the number of requests stays at three.
    await(replies.loadNextPage());
    EXPECT_EQ(requestsTo(kReplyCommentsPath).size(), 3);
}

TEST_F(CommentSiteTest, AFailedFirstOrLaterReplyPage) {
    const CommentReplySheetArgs args{commentTarget(), chosenRoot()};
    CommentReplyController& replies = followed(commentReplyControllerProvider(args));
    server.enqueue("GET", kReplyCommentsPath,
                   FakeResponse::json(R"({"code":12022,"message":"已经被删除了"})"));
    await(replies.loadInitial());
    EXPECT_EQ(replies.state().errorMessage, QStringLiteral("已经被删除了"));
    EXPECT_FALSE(replies.state().loadMoreErrorMessage);

    server.enqueue("GET", kReplyCommentsPath, commentReply(replyPage(1, 45, 100, 20)));
    await(replies.loadInitial());
    server.enqueue("GET", kReplyCommentsPath, FakeResponse::text("", 502));
    // A failed later page keeps the 20 replies already read and leaves errorMessage empty, which
    // the successful second load had cleared.
    await(replies.loadNextPage());
    EXPECT_TRUE(replies.state().loadMoreErrorMessage);
    EXPECT_FALSE(replies.state().errorMessage);
    EXPECT_EQ(replies.state().items.size(), 20);
}
