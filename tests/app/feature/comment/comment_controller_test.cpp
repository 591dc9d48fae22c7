/*
 * Drives the comment controller through first loads, further pages, refreshes and order changes,
 * and watches its state and the requests that reach the fake site. Answers on a path are used in
 * the order they were queued, and their delays decide which of two overlapping requests ends
 * first. The main rule under test is that the items, the cursor and the order in the state belong
 * together, whatever overlaps. The last test covers lifetimes: a screen that closes while its
 * request is still under way.
 */
#include "app/feature/comment/logic/comment_controller.h"

#include "tests/app/feature/comment/comment_site_fixture.h"

#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;
using namespace std::chrono_literals;

namespace {

QList<qint64> idsOf(const QList<CommentItem>& items) {
    QList<qint64> ids;
    for (const auto& item : items) {
        ids.append(item.rpid);
    }
    return ids;
}

// The usual first answer: comments 1 to 3, the cursor "c2", one hot comment and the pinned comment
// 70. Tests compare later states with these values.
QJsonObject firstPage() {
    QJsonObject data = mainData(commentObjects(1, 3), "c2", false);
    data.insert("hots", QJsonArray{commentObject(50)});
    data.insert("top", QJsonObject{{"upper", commentObject(70)}});
    return data;
}

} // namespace

TEST_F(CommentSiteTest, AFirstLoadThenPagesToTheEndAppendingEachPage) {
    CommentController& controller = comments();
    EXPECT_EQ(controller.state().sort, CommentSort::time);
    EXPECT_TRUE(server.requests().isEmpty()); // building loads nothing

    server.enqueue("GET", kMainCommentsPath, commentReply(firstPage()));
    server.enqueue("GET", kMainCommentsPath,
                   commentReply(mainData(commentObjects(4, 3), "c3", false, 2)));
    // The last page repeats comments 4 and 5, which shows that the controller appends what it gets
    // without removing duplicates.
    server.enqueue("GET", kMainCommentsPath,
                   commentReply(mainData(commentObjects(4, 2), std::nullopt, true, 3)));
    // The first load is started but not awaited, so the second call meets it still running and
    // sends no request of its own. The count of one below proves it.
    auto first = controller.loadInitial();
    await(controller.loadInitial()); // only logs
    await(std::move(first));
    EXPECT_EQ(requestsTo(kMainCommentsPath).size(), 1);
    EXPECT_EQ(idsOf(controller.state().items), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(controller.state().hotItems.size(), 1);
    EXPECT_EQ(controller.state().topItem->rpid, 70);
    EXPECT_TRUE(controller.state().hasMore);

    await(controller.loadNextPage());
    EXPECT_EQ(requestsTo(kMainCommentsPath).last().queryValue(u"pagination_str"),
              QStringLiteral(R"({"offset":"c2"})"));
    // A later page empties the hot comments, while the pinned comment stays when the page brings
    // none.
    EXPECT_TRUE(controller.state().hotItems.isEmpty());
    EXPECT_EQ(controller.state().topItem->rpid, 70); // kept: the later page had none
    await(controller.loadNextPage());
    EXPECT_EQ(idsOf(controller.state().items), (QList<qint64>{1, 2, 3, 4, 5, 6, 4, 5}));
    EXPECT_FALSE(controller.state().hasMore);
    EXPECT_EQ(controller.state().currentPage, 3);

    await(controller.loadNextPage()); // at the end: nothing is sent
    EXPECT_EQ(requestsTo(kMainCommentsPath).size(), 3);
}

TEST_F(CommentSiteTest, ALaterPageWithoutACursorEndsThePaging) {
    CommentController& controller = comments();
    server.enqueue("GET", kMainCommentsPath, commentReply(firstPage()));
    // The answer says there is more but gives no cursor to reach it. Taking its word would leave
    // the next request without a position, so hasMore has to become false.
    server.enqueue("GET", kMainCommentsPath,
                   commentReply(mainData(commentObjects(4, 2), std::nullopt, false, 2)));
    await(controller.loadInitial());
    await(controller.loadNextPage());
    EXPECT_FALSE(controller.state().hasMore);

    await(controller.loadNextPage());
    // Without the mend this asked for the first page again and appended it once more.
    EXPECT_EQ(requestsTo(kMainCommentsPath).size(), 2);
    EXPECT_EQ(idsOf(controller.state().items), (QList<qint64>{1, 2, 3, 4, 5}));
}

TEST_F(CommentSiteTest, ANextPageOfTheListARefreshReplacedIsDropped) {
    CommentController& controller = comments();
    server.enqueue("GET", kMainCommentsPath, commentReply(firstPage()));
    await(controller.loadInitial());

    // The old order's page takes 400 ms and the new order's list 50 ms, so the stale page arrives
    // after the list it belonged to has been replaced.
    server.enqueue("GET", kMainCommentsPath,
                   commentReply(mainData(commentObjects(4, 3), "time-3", false, 2), 400ms));
    server.enqueue("GET", kMainCommentsPath,
                   commentReply(mainData(commentObjects(100, 3), "like-2", false), 50ms));
    auto nextPage = controller.loadNextPage();
    // The order may change only once the page request has arrived; otherwise the two requests
    // could take each other's queued answers.
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kMainCommentsPath).size() == 2; }));
    await(controller.changeSort(CommentSort::like));
    EXPECT_EQ(idsOf(controller.state().items), (QList<qint64>{100, 101, 102}));
    await(std::move(nextPage));

    // Without the mend the old order's page was appended and its cursor replaced the new one.
    EXPECT_EQ(idsOf(controller.state().items), (QList<qint64>{100, 101, 102}));
    EXPECT_EQ(controller.state().nextOffset, QStringLiteral("like-2"));
    // Dropping the stale page must still leave the loading flag cleared, or the list would look
    // busy with nothing under way.
    EXPECT_FALSE(controller.state().isLoadingMore);
}

TEST_F(CommentSiteTest, AnOrderChangeDuringALoadReadsTheNewOrderOnceItEnds) {
    CommentController& controller = comments();
    // The delay holds the first load open long enough for the order to change in the middle of it.
    server.enqueue("GET", kMainCommentsPath, commentReply(firstPage(), 300ms));
    server.enqueue("GET", kMainCommentsPath,
                   commentReply(mainData(commentObjects(200, 2), "l2", false)));
    auto first = controller.loadInitial();
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kMainCommentsPath).size() == 1; }));
    await(controller.changeSort(CommentSort::like)); // skipped while the first load runs
    EXPECT_EQ(controller.state().sort, CommentSort::like);
    await(std::move(first));
    // The second read follows from the end of the first and has no task here to await, so the test
    // waits for its request and for the refresh flag to clear.
    ASSERT_TRUE(spinUntil([&] {
        return !controller.state().isRefreshing && requestsTo(kMainCommentsPath).size() == 2;
    }));

    // Without the mend the state kept "like" over the comments read in "time".
    EXPECT_EQ(requestsTo(kMainCommentsPath).last().queryValue(u"mode"), QStringLiteral("3"));
    EXPECT_EQ(idsOf(controller.state().items), (QList<qint64>{200, 201}));
    // A third read would have begun with the refresh's end, in the same turn.
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller.state().isRefreshing || controller.state().isLoading);
    EXPECT_EQ(requestsTo(kMainCommentsPath).size(), 2);
}

TEST_F(CommentSiteTest, FailuresOfTheFirstLoadARefreshAndANextPage) {
    CommentController& controller = comments();
    server.enqueue("GET", kMainCommentsPath,
                   FakeResponse::json(R"({"code":-404,"message":"啥都木有"})"));
    // A code other than 0 in a well-formed answer is a failure too, and the site's own message is
    // what the state shows.
    await(controller.loadInitial());
    EXPECT_EQ(controller.state().errorMessage, QStringLiteral("啥都木有"));
    EXPECT_TRUE(controller.state().items.isEmpty());
    EXPECT_FALSE(controller.state().hasMore);

    server.enqueue("GET", kMainCommentsPath, commentReply(firstPage()));
    await(controller.loadInitial());
    EXPECT_FALSE(controller.state().errorMessage);

    server.enqueue("GET", kMainCommentsPath, FakeResponse::text("busy", 503));
    // A failed refresh only adds an error: the comments, the hot ones and the cursor stay, so the
    // reader keeps the list and can still page on.
    await(controller.refresh());
    EXPECT_TRUE(controller.state().errorMessage);
    EXPECT_EQ(idsOf(controller.state().items), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(controller.state().hotItems.size(), 1);
    EXPECT_EQ(controller.state().nextOffset, QStringLiteral("c2"));

    server.enqueue("GET", kMainCommentsPath, FakeResponse::json(R"({"code":0,"data":"x"})"));
    // A failed next page reports in its own field, apart from errorMessage, and leaves the three
    // comments in place.
    await(controller.loadNextPage());
    EXPECT_EQ(controller.state().loadMoreErrorMessage,
              QStringLiteral("Unexpected comment response format."));
    EXPECT_EQ(controller.state().items.size(), 3);
    server.enqueue("GET", kMainCommentsPath,
                   commentReply(mainData(commentObjects(4, 1), "c3", false, 2), 100ms));
    // The answer is held back for 100 ms, so the check that follows sees the state during the
    // retry: the old error is cleared at the start, not on success.
    auto retry = controller.loadNextPage();
    EXPECT_FALSE(controller.state().loadMoreErrorMessage);
    await(std::move(retry));
}

// With three orders the middle one is never a target: time goes to the first, hybrid, and from
// there the switch alternates between hybrid and like. An empty offer still switches, between time
// and like.
TEST(CommentSortSwitchTest, TheSwitchMovesBetweenTheFirstAndLastOfferedOrders) {
    const QList<CommentSort> three{CommentSort::hybrid, CommentSort::time, CommentSort::like};
    EXPECT_EQ(nextSortOf(CommentSort::time, three), CommentSort::hybrid);
    EXPECT_EQ(nextSortOf(CommentSort::hybrid, three), CommentSort::like);
    EXPECT_EQ(nextSortOf(CommentSort::like, three), CommentSort::hybrid);
    EXPECT_EQ(nextSortOf(CommentSort::time, {}), CommentSort::like);
    EXPECT_EQ(nextSortOf(CommentSort::like, {}), CommentSort::time);
    EXPECT_EQ(offeredSorts({CommentSort::like}).size(), 1);
}

TEST_F(CommentSiteTest, AScreenClosedMidRequestLeavesItsControllerAndRepositoryAlone) {
    // The comment page and the reply sheet: each follows its controller, which follows the
    // repository; closing the screen disposes both while the site still answers.
    CommentItem root;
    root.rpid = 1;
    root.replyCount = 3;
    // Both lambdas of the reply sheet build their provider from these arguments and hold them by
    // reference, so they must live until the loop ends.
    const CommentReplySheetArgs replyArgs{commentTarget(), root};
    struct Screen {
        const char* name;
        QByteArray path;
        // A page the repository reads whole, logging as it goes.
        QJsonObject answer;
        // Follows the controller and starts its first load.
        std::function<std::pair<varnette::state::Subscription, QCoro::Task<void>>()> open;
        // Tells whether the controller still exists without keeping it alive.
        std::function<varnette::state::LivenessToken()> controllerAlive;
    };
    const Screen screens[] = {
        {"comment page", kMainCommentsPath, firstPage(),
         [this] {
             // The subscription is returned with the running load because it stands for the open
             // screen; the caller decides when to let it go.
             auto follow = container->watch(commentControllerProvider(commentTarget()));
             return std::pair(
                 std::move(follow),
                 container->read(commentControllerProvider(commentTarget())).loadInitial());
         },
         [this] { return container->read(commentControllerProvider(commentTarget())).liveness(); }},
        {"reply sheet", kReplyCommentsPath,
         QJsonObject{{"root", commentObject(1)},
                     {"page", QJsonObject{{"num", 1}, {"size", 20}, {"count", 3}}},
                     {"replies", commentObjects(2, 3)}},
         [this, &replyArgs] {
             auto follow = container->watch(commentReplyControllerProvider(replyArgs));
             return std::pair(
                 std::move(follow),
                 container->read(commentReplyControllerProvider(replyArgs)).loadInitial());
         },
         [this, &replyArgs] {
             return container->read(commentReplyControllerProvider(replyArgs)).liveness();
         }},
    };
    for (const Screen& screen : screens) {
        // The answer is held back for 300 ms so that the screen can close before it arrives.
        server.enqueue("GET", screen.path, commentReply(screen.answer, 300ms));
        auto [follow, load] = screen.open();
        // Taken while the screen is open, so that the end of this very controller can be seen
        // after the close.
        const varnette::state::LivenessToken controllerAlive = screen.controllerAlive();
        ASSERT_TRUE(spinUntil([&] { return requestsTo(screen.path).size() == 1; })) << screen.name;
        // Dropping the subscription closes the screen while the load task is still held, so the
        // load has to finish without its controller.
        follow = {};
        // The controller goes, and on a later turn the repository it alone followed.
        ASSERT_TRUE(spinUntil([&] { return !controllerAlive; })) << screen.name;
        // The answer comes to a repository that is gone: a sanitizer build sees any read of it.
        await(std::move(load));
        EXPECT_EQ(requestsTo(screen.path).size(), 1) << screen.name;
    }
}
