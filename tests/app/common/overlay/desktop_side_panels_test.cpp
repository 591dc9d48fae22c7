#include "app/common/overlay/desktop_side_panel_placement.h"
#include "app/common/overlay/desktop_side_panels.h"
#include "app/common/overlay/overlay_dialogs.h"
#include "platform/async/spawn.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace varnette::app;
using namespace varnette;

namespace {

const QString kQueue = QStringLiteral("player_queue_panel");
const QString kParts = QStringLiteral("player_part_selector");

// The dialogs are process-wide: each test starts and ends with none. No host draws them, so a
// dismissal is over at once and the 220 ms release is the only delay.
class DesktopSidePanelsTest : public ::testing::Test {
protected:
    void TearDown() override {
        const QList<OverlayDialog> left = dialogs.state().dialogs;
        for (const OverlayDialog& dialog : left) {
            dialogs.dismissWithoutAnimation(dialog.tag);
        }
    }

    // The button's click: starts the show and lets it run.
    void clickButton(const QString& tag, qreal width = 420) {
        async::spawn(panels.show(tag, nullptr, width), QStringLiteral("test show"));
    }
    // A click outside the open panel lands on its backdrop.
    void clickOutside(const QString& tag) {
        const OverlayDialog* held = dialogs.state().holding(tag);
        ASSERT_NE(held, nullptr);
        EXPECT_FALSE(dialogs.backdropPressed(held->id)) << "the click must reach the screen";
    }

    // Waits, within a deadline, until the release timer has freed the tag.
    bool released(const QString& tag) {
        return QTest::qWaitFor([&] { return !panels.isActive(tag); }, 5000);
    }

    OverlayDialogs& dialogs = *OverlayDialogs::instance();
    DesktopSidePanels panels{dialogs};
};

TEST_F(DesktopSidePanelsTest, TheButtonOfTheOpenPanelClosesItForGood) {
    clickButton(kQueue);
    ASSERT_TRUE(dialogs.holds(kQueue));
    // The click lands outside the panel first, then reaches the button.
    clickOutside(kQueue);
    clickButton(kQueue);
    EXPECT_FALSE(dialogs.holds(kQueue));
    EXPECT_TRUE(released(kQueue));
    EXPECT_FALSE(dialogs.holds(kQueue));

    // A close through the button alone (no click outside) closes it too.
    clickButton(kQueue);
    ASSERT_TRUE(dialogs.holds(kQueue));
    clickButton(kQueue);
    EXPECT_FALSE(dialogs.holds(kQueue));
    EXPECT_FALSE(panels.isActive(kQueue)) << "a closing call frees the tag at once";
}

TEST_F(DesktopSidePanelsTest, TheButtonAfterAClickElsewhereOpensOnlyOnceTheTagIsReleased) {
    // A click is before the release only while the timer has not fired: on a loaded machine
    // a wait of 100 ms can outlast it, and such a round says nothing.
    enum class When { atOnce, after100Ms, afterTheRelease };
    for (const When when : {When::atOnce, When::after100Ms, When::afterTheRelease}) {
        SCOPED_TRACE(int(when));
        clickButton(kQueue);
        ASSERT_TRUE(dialogs.holds(kQueue));
        QElapsedTimer sinceDismissal;
        sinceDismissal.start();
        clickOutside(kQueue);
        EXPECT_FALSE(dialogs.holds(kQueue));
        if (when == When::after100Ms) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return sinceDismissal.elapsed() >= 100; }, 5000));
        } else if (when == When::afterTheRelease) {
            ASSERT_TRUE(released(kQueue));
        }
        const bool beforeTheRelease = panels.isActive(kQueue);
        clickButton(kQueue);
        if (when == When::afterTheRelease || beforeTheRelease) {
            EXPECT_EQ(dialogs.holds(kQueue), when == When::afterTheRelease);
        }
        TearDown();
        ASSERT_TRUE(released(kQueue));
    }
}

TEST_F(DesktopSidePanelsTest, AnotherPanelsButtonClosesTheFirstAndOpensTheSecond) {
    clickButton(kQueue);
    clickOutside(kQueue);
    clickButton(kParts);
    EXPECT_FALSE(dialogs.holds(kQueue));
    EXPECT_TRUE(dialogs.holds(kParts));
    EXPECT_TRUE(panels.isActive(kParts));
}

TEST_F(DesktopSidePanelsTest, ALateReleaseOfAnOldShowingLeavesANewerOneActive) {
    clickButton(kQueue);
    clickOutside(kQueue);
    ASSERT_TRUE(released(kQueue));
    clickButton(kQueue); // opens again: a new token
    clickOutside(kQueue);
    ASSERT_TRUE(panels.isActive(kQueue));
    clickButton(kQueue); // before the second dismissal's release: still a close
    EXPECT_FALSE(dialogs.holds(kQueue));
}

TEST_F(DesktopSidePanelsTest, ThePanelKeepsItsWidthAndSlidesInFromTheRightOverAClearBackdrop) {
    clickButton(QStringLiteral("player_comments_panel"), 520);
    const OverlayDialog* held = dialogs.state().holding(QStringLiteral("player_comments_panel"));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->contentProperties.value(QStringLiteral("panelWidth")).toReal(), 520);
    // No host: the window's whole height at its top right corner.
    EXPECT_EQ(held->contentProperties.value(QStringLiteral("panelHeight")).toReal(), -1);
    EXPECT_EQ(held->options.alignment, Qt::AlignTop | Qt::AlignRight);
    EXPECT_EQ(held->options.padding, QMarginsF());
    EXPECT_EQ(held->options.backdropColor.alpha(), 0);
    EXPECT_FALSE(held->options.blocksClicks);
    EXPECT_EQ(held->options.entryOffset, QPointF(1, 0));
    EXPECT_FALSE(held->options.fades);
    EXPECT_EQ(held->options.entryDurationMs, 180);
    EXPECT_EQ(held->options.entryEasing, QEasingCurve::OutCubic);
    EXPECT_EQ(held->options.exitEasing, QEasingCurve::InCubic);
}

TEST(DesktopSidePanelPlacementTest, ThePanelMeetsTheCardsTopRightAndHeight) {
    struct Case {
        QSizeF window;
        std::optional<QRectF> host;
        DesktopSidePanelPlacement expected;
    };
    const std::vector<Case> cases{
        {{1050, 700}, QRectF(200, 48, 838, 560), {560, 48, 12}},
        // A wide card leaves no room on the right; the panel's width does not follow it.
        {{1600, 900}, QRectF(0, 0, 1600, 900), {900, 0, 0}},
        {{1050, 700}, std::nullopt, {std::nullopt, 0, 0}},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(DesktopSidePanelPlacement::resolve(row.window, row.host), row.expected);
    }
}

} // namespace
