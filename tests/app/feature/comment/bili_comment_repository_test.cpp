/*
 * Runs the comment repository against a fake site and checks both directions: the query it sends
 * and the page it builds from the answer. Answers are queued per path or given by a fallback, then
 * a fetch is awaited, and the recorded request or the result is compared. The odd answers show
 * where reading is lenient, skipping an entry or taking a default, and where it ends in a
 * BiliCommentException.
 */
#include "app/feature/comment/data/bili_comment_repository.h"

#include "app/feature/comment/data/bili_comment_exception.h"
#include "platform/json/json_errors.h"
#include "tests/app/feature/comment/comment_site_fixture.h"

#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;

namespace {

// With both keys already in the session the root comment request goes out signed; the tests on the
// plain fixture expect the unsigned query.
BiliSession readySigningSession() {
    BiliSession session = signedInSession();
    session.imgKey = QStringLiteral("7cd084941338484aae1ad9425b84077c");
    session.subKey = QStringLiteral("4932caff0ff746eab6f01bf08b70ac45");
    return session;
}

class ReadyCommentSiteTest : public CommentSiteTest {
protected:
    ReadyCommentSiteTest()
        : CommentSiteTest(readySigningSession()) {}
};

} // namespace

TEST_F(CommentSiteTest, RootCommentsInEachOrderWithTheirQueryUnsignedWithoutASession) {
    const struct {
        CommentSort sort;
        QString mode;
    } orders[] = {{CommentSort::time, "2"}, {CommentSort::like, "3"}, {CommentSort::hybrid, "1"}};
    for (const auto& order : orders) {
        server.enqueue("GET", kMainCommentsPath,
                       commentReply(mainData(commentObjects(1, 3), "cursor-2", false)));
        const CommentPageResult page = await(
            repository().fetchRootComments(commentTarget(), order.sort, 1, std::nullopt, true));
        EXPECT_EQ(page.items.size(), 3);
        const auto& sent = server.requests().last();
        // Comparing the raw query fixes the order of the parameters and also proves that neither
        // w_rid nor pagination_str was added.
        EXPECT_EQ(sent.rawQuery,
                  "type=1&oid=170001&mode=" + order.mode.toUtf8() + "&plat=1&web_location=1315875");
    }
}

TEST_F(CommentSiteTest, TheCursorGoesAsPaginationAndAnEmptyOneNot) {
    // The fallback answers both requests below alike, so only the cursor handed in makes the
    // difference. An empty cursor has to behave like none.
    server.setFallback([](const auto&) {
        return FakeResponse::json(commentEnvelope(mainData({}, std::nullopt, true)));
    });
    await(repository().fetchRootComments(commentTarget(), CommentSort::time, 2, QString(), false));
    EXPECT_FALSE(server.requests().last().queryValue(u"pagination_str"));
    // The cursor is JSON text that travels as a string inside another JSON object, so its quotes
    // get a backslash and its own backslash is doubled: a\b is sent as a\\b.
    await(repository().fetchRootComments(commentTarget(), CommentSort::time, 2,
                                         QStringLiteral(R"({"pn":2,"q":"a\b"})"), false));
    EXPECT_EQ(server.requests().last().queryValue(u"pagination_str"),
              QStringLiteral(R"({"offset":"{\"pn\":2,\"q\":\"a\\b\"}"})"));
}

TEST_F(ReadyCommentSiteTest, AReadySessionSignsRootCommentsButNeverReplies) {
    server.setFallback([](const auto&) {
        return FakeResponse::json(
            commentEnvelope(QJsonObject{{"root", commentObject(1)}, {"replies", QJsonArray{}}}));
    });
    // The queued answer serves the root comment request, while the reply request below falls
    // through to the fallback, which has the root that reply pages need.
    server.enqueue("GET", kMainCommentsPath, commentReply(mainData({}, std::nullopt, true)));
    await(
        repository().fetchRootComments(commentTarget(), CommentSort::time, 1, std::nullopt, true));
    EXPECT_TRUE(requestsTo(kMainCommentsPath).last().queryValue(u"w_rid"));
    await(repository().fetchChildComments(commentTarget(), 1, 1));
    const auto sent = requestsTo(kReplyCommentsPath).last();
    // The exact query shows that replies stay unsigned even though this session is able to sign.
    EXPECT_EQ(sent.rawQuery, "type=1&oid=170001&root=1&pn=1&ps=20");
}

TEST_F(CommentSiteTest, ThePagePartsOrdersPinnedAndHotComments) {
    QJsonObject data = mainData(commentObjects(1, 3), "c2", false);
    QJsonArray replies = data.value("replies").toArray();
    // After the three inserts the array holds 1, the number 42, 9, the broken 10, 2 and 3. The
    // number and the broken comment are left out of the items, which gives 1, 9, 2, 3. The total
    // still counts the five objects, because only 42 is not one.
    replies.insert(1, 42);
    replies.insert(2, commentObject(9, QString()));
    QJsonObject broken = commentObject(10);
    broken.insert("content", QJsonObject{{"message", 7}});
    replies.insert(3, broken);
    data.insert("replies", replies);
    QJsonObject cursor = data.value("cursor").toObject();
    // Read in order, 3 gives like, the text "2" gives time and 1 gives hybrid. The second 3 is a
    // duplicate, and 0, -1 and "x" name no order, so they are dropped.
    cursor.insert("support_mode", QJsonArray{3, "2", 3, 0, -1, "x", 1});
    // With these two gone the total has to come from the objects in the list, and the page number
    // from the one requested.
    cursor.remove("all_count");
    cursor.remove("next");
    // A number is accepted as a flag here: 0 means the end is not reached, so hasMore is true.
    cursor.insert("is_end", 0);
    data.insert("cursor", cursor);
    // Null entries are passed over until an object is found, so the vote comment becomes the
    // pinned one.
    data.insert("top", QJsonObject{{"upper", QJsonValue::Null},
                                   {"admin", QJsonValue::Null},
                                   {"vote", commentObject(77)}});
    data.insert("hots", QJsonArray{commentObject(50)});
    data.insert("notice", QJsonObject{{"content", "  公告  "}});
    // The same answer is queued twice, so the hot comments missing from the second result are due
    // to the arguments of that call and not to the data.
    server.enqueue("GET", kMainCommentsPath, commentReply(data));
    server.enqueue("GET", kMainCommentsPath, commentReply(data));

    const CommentPageResult page = await(
        repository().fetchRootComments(commentTarget(), CommentSort::time, 1, std::nullopt, true));
    QList<qint64> ids;
    for (const auto& item : page.items) {
        ids.append(item.rpid);
    }
    EXPECT_EQ(ids, (QList<qint64>{1, 9, 2, 3}));
    EXPECT_EQ(page.pageSize, 4);
    EXPECT_EQ(page.totalCount, 5); // the objects in "replies", the unreadable one included
    EXPECT_EQ(page.page, 1);
    EXPECT_TRUE(page.hasMore);
    EXPECT_EQ(page.supportedSorts,
              (QList<CommentSort>{CommentSort::like, CommentSort::time, CommentSort::hybrid}));
    ASSERT_TRUE(page.topItem);
    EXPECT_EQ(page.topItem->rpid, 77);
    EXPECT_TRUE(page.topItem->isTop);
    EXPECT_EQ(page.hotItems.size(), 1);
    EXPECT_EQ(page.noticeText, QStringLiteral("公告"));
    EXPECT_EQ(page.nextOffset, QStringLiteral("c2"));

    const CommentPageResult withoutHots = await(repository().fetchRootComments(
        commentTarget(), CommentSort::time, 2, QStringLiteral("c2"), false));
    EXPECT_TRUE(withoutHots.hotItems.isEmpty());
}

TEST_F(CommentSiteTest, AnEmptyUpperIsAPinnedCommentOfDefaults) {
    QJsonObject data = mainData({}, std::nullopt, true);
    // An empty object, unlike null, counts as present. It therefore wins over the vote comment and
    // is read with defaults: id 0 and the placeholder name.
    data.insert("top", QJsonObject{{"upper", QJsonObject{}}, {"vote", commentObject(3)}});
    server.enqueue("GET", kMainCommentsPath, commentReply(data));
    const CommentPageResult page = await(
        repository().fetchRootComments(commentTarget(), CommentSort::time, 1, std::nullopt, true));
    ASSERT_TRUE(page.topItem);
    EXPECT_EQ(page.topItem->rpid, 0);
    EXPECT_EQ(page.topItem->memberName, QStringLiteral("未知用户"));
    EXPECT_FALSE(page.hasMore);
}

TEST_F(CommentSiteTest, ReplyPagesCountTheirPagesAndNeedARoot) {
    // With 20 replies to a page, a count of 20 is used up by page 1, while a count of 21 leaves
    // one for page 2. With no page details the requested page 3 is kept, the size is 20 and the
    // total is the five replies received, so nothing follows.
    const struct {
        QJsonObject pageInfo;
        qint64 requested;
        qint64 page;
        qint64 total;
        bool hasMore;
    } cases[] = {
        {{{"num", 1}, {"size", 20}, {"count", 20}}, 1, 1, 20, false},
        {{{"num", 1}, {"size", 20}, {"count", 21}}, 1, 1, 21, true},
        {{}, 3, 3, 5, false},
    };
    for (const auto& each : cases) {
        server.enqueue("GET", kReplyCommentsPath,
                       commentReply(QJsonObject{{"root", commentObject(1)},
                                                {"page", each.pageInfo},
                                                {"replies", commentObjects(100, 5)}}));
        const CommentReplyPageResult page =
            await(repository().fetchChildComments(commentTarget(), each.requested, 1));
        EXPECT_EQ(page.page, each.page);
        EXPECT_EQ(page.pageSize, 20);
        EXPECT_EQ(page.totalCount, each.total);
        EXPECT_EQ(page.hasMore, each.hasMore);
        EXPECT_TRUE(page.rootItem.isTop);
    }
    // A reply page without its root cannot be shown, so it fails as a whole instead of taking
    // defaults.
    server.enqueue("GET", kReplyCommentsPath, commentReply(QJsonObject{{"replies", QJsonArray{}}}));
    EXPECT_EQ(
        failureOf<BiliCommentException>(repository().fetchChildComments(commentTarget(), 1, 1)),
        QStringLiteral("Unexpected comment response format."));
    // The code reports success, but the data is a list where an object is needed, which gives the
    // same failure as the missing root.
    server.enqueue("GET", kMainCommentsPath,
                   FakeResponse::json(R"({"code":0,"message":"0","data":[]})"));
    EXPECT_EQ(failureOf<BiliCommentException>(repository().fetchRootComments(
                  commentTarget(), CommentSort::time, 1, std::nullopt, true)),
              QStringLiteral("Unexpected comment response format."));
}
