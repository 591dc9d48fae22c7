/*
 * Opens and closes pop-over controllers and checks that a process-wide registry keeps the open
 * ones in opening order. A controller joins it on open() and leaves when it is closed or
 * destroyed. The first test counts from an empty registry, so tests must leave nothing open behind
 * them. The last test covers a process-wide default that a controller takes when it is built.
 */
#include "app/common/overlay/anchored_popover_controller.h"
#include "app/common/overlay/overlay_defaults.h"
#include "app/common/overlay/popovers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace varnette::app;

namespace {

TEST(Popovers, CloseTopmostClosesOnlyTheNewestStillOpen) {
    Popovers& popovers = *Popovers::instance();
    AnchoredPopoverController first;
    AnchoredPopoverController second;
    // On the heap, so that the test can destroy it while it is open and the other two live on.
    auto third = std::make_unique<AnchoredPopoverController>();
    first.open();
    second.open();
    third->open();
    ASSERT_EQ(popovers.openCount(), 3);

    popovers.closeTopmost();
    EXPECT_FALSE(third->isOpened());
    EXPECT_TRUE(second.isOpened());
    EXPECT_TRUE(first.isOpened());

    // Reopened, it is the newest again; one destroyed while open leaves the stack.
    third->open();
    third.reset();
    EXPECT_EQ(popovers.openCount(), 2);
    popovers.closeTopmost();
    EXPECT_FALSE(second.isOpened());
    EXPECT_TRUE(first.isOpened());

    popovers.closeTopmost();
    EXPECT_FALSE(first.isOpened());
    EXPECT_EQ(popovers.openCount(), 0);
    // With nothing open, the call has no effect.
    popovers.closeTopmost();
    EXPECT_EQ(popovers.topmost(), nullptr);
}

TEST(Popovers, APopoverClosedDirectlyLeavesTheOthersInOrder) {
    Popovers& popovers = *Popovers::instance();
    AnchoredPopoverController lower;
    AnchoredPopoverController upper;
    lower.open();
    upper.open();
    // Attached after the first open(), so it counts only the changes that follow.
    QSignalSpy openedChanges(&upper, &AnchoredPopoverController::openedChanged);
    upper.open();
    EXPECT_EQ(openedChanges.count(), 0) << "opening an open pop-over changes nothing";

    lower.close();
    EXPECT_EQ(popovers.topmost(), &upper);
    popovers.closeTopmost();
    EXPECT_FALSE(upper.isOpened());
    EXPECT_EQ(openedChanges.count(), 1);
}

// The default is read at construction: changing it later leaves "animated" as it was. The old
// value is put back at the end, and the EXPECT checks do not return early, so a failed one cannot
// skip that.
TEST(OverlayDefaults, NewPopoversTakeTheDefaultThatStartUpSets) {
    const bool before = OverlayDefaults::anchoredPopoverAnimated();
    OverlayDefaults::setAnchoredPopoverAnimated(true);
    AnchoredPopoverController animated;
    OverlayDefaults::setAnchoredPopoverAnimated(false);
    AnchoredPopoverController still;

    EXPECT_TRUE(animated.isAnimated());
    EXPECT_EQ(animated.entryDuration(), 200);
    EXPECT_FALSE(still.isAnimated());
    EXPECT_EQ(still.entryDuration(), 0);
    still.setAnimated(true);
    EXPECT_EQ(still.entryDuration(), 200);
    OverlayDefaults::setAnchoredPopoverAnimated(before);
}

} // namespace
