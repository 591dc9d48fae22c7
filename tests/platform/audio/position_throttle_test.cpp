/*
 * Checks how PositionThrottle thins out a stream of positions: one passes at once, and later ones
 * wait for the interval to end. The waits run the event loop; the values offered are mere labels
 * and do not measure time.
 */
#include "platform/audio/position_throttle.h"

#include <QList>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using varnette::audio::PositionThrottle;

TEST(PositionThrottle, FirstValuePassesAtOnceThenTheLatestOncePerInterval) {
    QList<std::chrono::microseconds> passed;
    PositionThrottle throttle(100ms, [&](auto value) { passed << value; });

    // 1 ms passes and starts the interval; 2 ms is held, then replaced by 3 ms, so 2 ms is never
    // passed on.
    throttle.offer(1ms);
    throttle.offer(2ms);
    throttle.offer(3ms);
    EXPECT_EQ(passed, (QList<std::chrono::microseconds>{1ms}));

    ASSERT_TRUE(QTest::qWaitFor([&] { return passed.size() == 2; }, 1000));
    EXPECT_EQ(passed.last(), 3ms);
    // The interval the second value started ends with nothing more to pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !throttle.isHolding(); }, 1000));
    EXPECT_EQ(passed.size(), 2);
    throttle.offer(4ms);
    EXPECT_EQ(passed.last(), 4ms) << "a value after a quiet interval passes at once";
}

TEST(PositionThrottle, FlushPassesAtOnceAndRepeatsAreDropped) {
    QList<std::chrono::microseconds> passed;
    PositionThrottle throttle(100ms, [&](auto value) { passed << value; });

    throttle.offer(1ms);
    throttle.offer(2ms);
    // The flush overtakes the held 2 ms and discards it. The second flush repeats the last value
    // passed, so it adds nothing.
    throttle.flush(5ms);
    throttle.flush(5ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !throttle.isHolding(); }, 1000));

    EXPECT_EQ(passed, (QList<std::chrono::microseconds>{1ms, 5ms}));
}
