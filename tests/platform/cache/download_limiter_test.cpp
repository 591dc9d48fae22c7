/*
 * Checks the limiter that hands out download places: how many run at once, who comes next, and
 * what a cancelled waiter receives. Holder coroutines start as soon as they are called, note their
 * number once they have a slot, and keep it until their source is cancelled. The tests then run
 * the event loop until the effect shows. Holders keep raw pointers to the limiter, the list and
 * the sources, so each test ends by waiting until nothing is under way.
 */
#include "platform/async/cancellable_delay.h"
#include "platform/async/run_until_done.h"
#include "platform/cache/download_limiter.h"

#include <QList>
#include <QTest>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace varnette::cache {
namespace {

using std::chrono::hours;

// Takes a slot, notes its number and holds the slot until `release` is cancelled.
QCoro::Task<void> hold(DownloadLimiter* limiter, int number, QList<int>* started,
                       async::CancellationSource* release) {
    // The slot is given back when this local is destroyed, so it has to live until the coroutine
    // ends.
    auto slot = co_await limiter->acquire();
    started->append(number);
    // The hour is only an upper bound, far beyond the five seconds a test waits.
    co_await async::delay(hours(1), release);
}

// A released slot passes on a later turn of the event loop.
bool eventually(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 5000);
}

TEST(DownloadLimiterTest, RunsUpToTheLimitAndTheRestInTheOrderTheyCame) {
    DownloadLimiter limiter(2);
    QList<int> started;
    std::vector<std::unique_ptr<async::CancellationSource>> releases;
    std::vector<QCoro::Task<void>> holders;
    for (int i = 0; i < 4; ++i) {
        // Allocated one by one so that the pointers held by the coroutines stay valid when the
        // vector grows.
        releases.push_back(std::make_unique<async::CancellationSource>());
        holders.push_back(hold(&limiter, i, &started, releases.back().get()));
    }

    // Checked without running the event loop: free places are granted within the call itself, and
    // holders 2 and 3 queue.
    EXPECT_EQ(started, (QList<int>{0, 1}));
    EXPECT_EQ(limiter.underWay(), 2);
    EXPECT_EQ(limiter.waiting(), 2);

    // Releasing 1 before 0 shows that the next place goes by order of arrival, not by which holder
    // left. One slot returns and one is granted, so two remain under way.
    releases[1]->cancel();
    ASSERT_TRUE(eventually([&] { return started.size() == 3; }));
    EXPECT_EQ(started, (QList<int>{0, 1, 2}));
    EXPECT_EQ(limiter.underWay(), 2);

    releases[0]->cancel();
    ASSERT_TRUE(eventually([&] { return started.size() == 4; }));
    EXPECT_EQ(started, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(limiter.waiting(), 0);

    releases[2]->cancel();
    releases[3]->cancel();
    EXPECT_TRUE(eventually([&] { return limiter.underWay() == 0; }));
}

TEST(DownloadLimiterTest, ALimitBelowOneCountsAsOne) {
    // With a real limit of 0 no holder could ever start.
    DownloadLimiter limiter(0);
    QList<int> started;
    async::CancellationSource first;
    async::CancellationSource second;
    auto a = hold(&limiter, 0, &started, &first);
    auto b = hold(&limiter, 1, &started, &second);

    EXPECT_EQ(started, QList<int>{0});
    first.cancel();
    ASSERT_TRUE(eventually([&] { return started.size() == 2; }));
    EXPECT_EQ(started, (QList<int>{0, 1}));
    second.cancel();
    EXPECT_TRUE(eventually([&] { return limiter.underWay() == 0; }));
}

TEST(DownloadLimiterTest, ACancelledWaiterLeavesTheQueueAtOnceWithoutAPlace) {
    DownloadLimiter limiter(1);
    QList<int> started;
    async::CancellationSource firstRelease;
    async::CancellationSource lastRelease;
    async::CancellationSource withdrawn;
    // Starts as true, so the false expected below must have been written by the coroutine.
    bool withdrawnHadPlace = true;
    auto first = hold(&limiter, 0, &started, &firstRelease);
    // Captures nothing and takes pointers as parameters: the lambda object is gone after this
    // statement, whereas parameters are copied into the coroutine and survive its suspension.
    auto leaving = [](DownloadLimiter* limiter, async::CancellationSource* cancellation,
                      bool* hadPlace) -> QCoro::Task<void> {
        auto acquiring = limiter->acquire(cancellation);
        auto slot = co_await acquiring;
        *hadPlace = static_cast<bool>(slot);
    }(&limiter, &withdrawn, &withdrawnHadPlace);
    auto last = hold(&limiter, 2, &started, &lastRelease);
    ASSERT_EQ(limiter.waiting(), 2);

    withdrawn.cancel();
    // The queue shrinks inside cancel(), before the event loop runs again.
    EXPECT_EQ(limiter.waiting(), 1);
    ASSERT_TRUE(eventually([&] { return leaving.isReady(); }));
    // The cancelled waiter resumes normally with an empty slot, so a caller has to test the slot
    // it receives.
    EXPECT_FALSE(withdrawnHadPlace);
    EXPECT_EQ(limiter.underWay(), 1);

    // The place goes to the one behind it.
    firstRelease.cancel();
    ASSERT_TRUE(eventually([&] { return started.size() == 2; }));
    EXPECT_EQ(started, (QList<int>{0, 2}));
    lastRelease.cancel();
    EXPECT_TRUE(eventually([&] { return limiter.underWay() == 0; }));
}

} // namespace
} // namespace varnette::cache
