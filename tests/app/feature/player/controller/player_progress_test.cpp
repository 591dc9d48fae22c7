// Progress samples: every tick sends the state's values, also unchanged; none after closing.
#include "app/feature/player/domain/player_state.h"
#include "app/feature/player/logic/player_progress.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace varnette::app;
using std::chrono::microseconds;
using std::chrono::milliseconds;

namespace {

TEST(PlayerProgressTest, SamplesEveryTickFromTheStateAndStopsWhenClosed) {
    PlayerState state;
    PlayerProgress progress([&state] { return state; }, milliseconds(20));
    QSignalSpy samples(&progress, &PlayerProgress::sampled);
    EXPECT_FALSE(progress.latest().has_value());

    ASSERT_TRUE(samples.wait(1000));
    EXPECT_EQ(progress.latest(), (PlayerProgressSnapshot{std::nullopt, false, microseconds{0}}));
    // Nothing changed: the next tick still sends a sample.
    ASSERT_TRUE(samples.wait(1000));
    EXPECT_EQ(samples.size(), 2);

    state.duration = microseconds{200'000'000};
    state.isReady = true;
    state.position = microseconds{5'000'000};
    ASSERT_TRUE(samples.wait(1000));
    EXPECT_EQ(progress.latest(),
              (PlayerProgressSnapshot{microseconds{200'000'000}, true, microseconds{5'000'000}}));

    progress.close();
    const qsizetype count = samples.size();
    // One of the same period started now ticks twice: a tick of the closed one would have come.
    PlayerProgress later([&state] { return state; }, milliseconds(20));
    QSignalSpy laterSamples(&later, &PlayerProgress::sampled);
    ASSERT_TRUE(QTest::qWaitFor([&] { return laterSamples.size() >= 2; }, 1000));
    EXPECT_EQ(samples.size(), count);
}

TEST(PlayerProgressTest, TheDefaultPeriodIsAQuarterSecond) {
    PlayerState state;
    PlayerProgress progress([&state] { return state; });
    EXPECT_EQ(progress.interval(), milliseconds(250));
}

} // namespace
