/*
 * Drives a sheet controller through opening, dragging and releasing, and checks the height and
 * downward offset it reports. A sheet with fractions set is resized between two limits; one with
 * only a content height fits that content up to a cap. A drag below the smallest height, or below
 * a fitted height, becomes an offset, and the release closes the sheet only when this offset
 * exceeds a threshold: 200 for the resizable sheet here, 150 for the fitted one.
 */
#include "app/common/overlay/bottom_sheet_controller.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

using namespace varnette::app;

namespace {

// The queue sheet's limits in a window 1000 px high: opens at 720, resizes within 400..920.
class ResizableSheet : public ::testing::Test {
protected:
    void SetUp() override {
        sheet.setAvailableHeight(1000);
        sheet.setInitialFraction(0.72);
        sheet.setMinFraction(0.40);
        sheet.setMaxFraction(0.92);
        sheet.open();
    }

    // From a pointer at y = 100, so that the rules see positions, not distances.
    void drag(qreal distance) {
        // The drag is left unfinished, so a test can go on with dragTo or endDrag. Positive
        // distances point down and shrink the sheet.
        sheet.beginDrag(100);
        sheet.dragTo(100 + distance);
    }

    BottomSheetController sheet;
};

TEST_F(ResizableSheet, OpensAtItsShareAndDragsBetweenItsLimits) {
    EXPECT_TRUE(sheet.isOpened());
    EXPECT_DOUBLE_EQ(sheet.height(), 720);

    drag(-150);
    EXPECT_DOUBLE_EQ(sheet.height(), 870);
    // 720 + 500 = 1220 is cut to 920, and the surplus upward does not become an offset.
    sheet.dragTo(100 - 500);
    EXPECT_DOUBLE_EQ(sheet.height(), 920);
    EXPECT_DOUBLE_EQ(sheet.dragOffset(), 0);
    // Measured from where the drag began, not from the capped height: 720 - 300 = 420.
    sheet.dragTo(100 + 300);
    EXPECT_DOUBLE_EQ(sheet.height(), 420);
    sheet.endDrag();
    EXPECT_DOUBLE_EQ(sheet.height(), 420);

    // A smaller window keeps the share the user dragged to.
    sheet.setAvailableHeight(500);
    // 420 of 1000 is a share of 0.42, and 0.42 * 500 = 210, just above the smallest height of 200.
    EXPECT_DOUBLE_EQ(sheet.height(), 210);
}

TEST_F(ResizableSheet, ReleasedFarBelowItsSmallestHeightItClosesOtherwiseSpringsBack) {
    QSignalSpy closed(&sheet, &BottomSheetController::closed);
    // 720 - 520 = 200 asked for: 400 shown, pulled down by 200, the threshold itself.
    drag(520);
    EXPECT_DOUBLE_EQ(sheet.height(), 400);
    EXPECT_DOUBLE_EQ(sheet.dragOffset(), 200);
    sheet.endDrag();
    EXPECT_TRUE(sheet.isOpened());
    EXPECT_DOUBLE_EQ(sheet.dragOffset(), 0);
    EXPECT_EQ(closed.count(), 0);

    // The sheet rests at 400 after the first release, so the whole 201 becomes offset, one more
    // than the threshold.
    drag(201);
    sheet.endDrag();
    EXPECT_FALSE(sheet.isOpened());
    EXPECT_EQ(closed.count(), 1);

    // Opened again, it starts from its opening share, not from where it was dragged.
    sheet.open();
    EXPECT_DOUBLE_EQ(sheet.height(), 720);
    EXPECT_DOUBLE_EQ(sheet.dragOffset(), 0);
}

TEST(FittedSheet, TakesItsContentHeightUpToItsCapAndOnlyMovesDown) {
    struct Case {
        const char* name;
        qreal content;
        qreal expected;
    };
    // The cap is 1000 * 9 / 16 = 562.5, and the height is the smaller of content and cap.
    const Case cases[] = {
        {"short content", 300, 300},
        {"taller than the cap of 9/16", 800, 562.5},
        {"nothing loaded yet", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BottomSheetController sheet;
        sheet.setAvailableHeight(1000);
        sheet.setContentHeight(c.content);
        sheet.open();
        EXPECT_FALSE(sheet.isResizable());
        EXPECT_DOUBLE_EQ(sheet.height(), c.expected);
        // Without an argument the drag starts at 0, so the positions given to dragTo equal the
        // distances.
        sheet.beginDrag();
        sheet.dragTo(-200);
        EXPECT_DOUBLE_EQ(sheet.height(), c.expected);
        EXPECT_DOUBLE_EQ(sheet.dragOffset(), 0);
    }

    BottomSheetController sheet;
    sheet.setAvailableHeight(1000);
    sheet.setContentHeight(300);
    sheet.open();
    sheet.beginDrag();
    sheet.dragTo(150);
    EXPECT_DOUBLE_EQ(sheet.dragOffset(), 150);
    sheet.endDrag();
    EXPECT_TRUE(sheet.isOpened());
    // The first release put the offset back to zero, so this drag counts afresh and 151 is just
    // past the threshold.
    sheet.beginDrag();
    sheet.dragTo(151);
    sheet.endDrag();
    EXPECT_FALSE(sheet.isOpened());
}

TEST(SheetLimits, OutOfRangeOrReversedLimitsStayInsideTheWindow) {
    BottomSheetController sheet;
    sheet.setAvailableHeight(1000);
    sheet.setInitialFraction(1.5);
    sheet.setMinFraction(0.9);
    sheet.setMaxFraction(0.5);
    sheet.open();
    // With the limits reversed the maximum wins: 0.5 * 1000 = 500, although both the minimum and
    // the opening share ask for more.
    EXPECT_DOUBLE_EQ(sheet.height(), 500);
    sheet.beginDrag();
    sheet.dragTo(-1000);
    EXPECT_DOUBLE_EQ(sheet.height(), 500);
    // A position that is not a number leaves the height at its last value instead of spreading
    // into it.
    sheet.dragTo(std::numeric_limits<qreal>::quiet_NaN());
    EXPECT_DOUBLE_EQ(sheet.height(), 500);
}

} // namespace
