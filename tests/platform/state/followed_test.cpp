/*
 * Follows a counter controller through a Followed handle and records each call of the listener.
 * The handle gives access to the controller while it follows, and to nothing once either the
 * handle is reset or the container is disposed.
 */
#include "platform/state/followed.h"

#include "tests/platform/state/test_providers.h"

#include <QList>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace varnette::state::testing {
namespace {

struct Told {
    std::optional<int> previous;
    int next = 0;
    // Whether the handle already gave the controller while the listener was running.
    bool reached = false;
    friend bool operator==(const Told&, const Told&) = default;
};

TEST(Followed, TellsTheStateAtOnceAndReachesTheControllerWhileItFollows) {
    ProviderContainer container;
    Followed<CounterController> counter;
    QList<Told> told;
    counter.follow(container, counterProvider,
                   [&](const std::optional<int>& previous, const int& next) {
                       told.append({previous, next, counter.get() != nullptr});
                   });
    ASSERT_NE(counter.get(), nullptr);
    counter.get()->set(3);
    // The first entry has no previous state and comes from the follow call itself; setting 3 then
    // adds the step from 0 to 3.
    EXPECT_EQ(told, (QList<Told>{{std::nullopt, 0, true}, {0, 3, true}}))
        << "the controller is reached from the first call on";

    // Kept separately because the handle gives null after the reset, and the controller must still
    // be changed then to show that the listener stays silent.
    CounterController* const followed = counter.get();
    counter.reset();
    EXPECT_EQ(counter.get(), nullptr);
    followed->set(4);
    EXPECT_EQ(told.size(), 2) << "no call once the following ended";
}

TEST(Followed, ReachesNothingOnceTheContainerIsDisposed) {
    ProviderContainer container;
    Followed<CounterController> counter;
    counter.follow(container, counterProvider, [](const std::optional<int>&, const int&) {});
    container.dispose();
    EXPECT_FALSE(counter.isActive());
    EXPECT_EQ(counter.get(), nullptr);
}

} // namespace
} // namespace varnette::state::testing
