/*
 * Drives the process-wide OverlayDialogs without a host: plain QObjects stand in for the drawn
 * items, and the tests report the end of an animation by hand. A dialog with an item goes from
 * Entering to Shown to Leaving and drops out of the state on markExited, while the tasks waiting
 * for it end only once its item is destroyed. Further tests read the state through
 * OverlayDialogModel and check how DialogOptions are parsed and placed. The last test deletes the
 * instance, so it stands after the fixture's tests.
 */
#include "app/common/overlay/dialog_options.h"
#include "app/common/overlay/overlay_dialog_model.h"
#include "app/common/overlay/overlay_dialogs.h"
#include "tests/support/model_signal_log.h"

#include <QColor>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

using namespace varnette::app;

namespace {

using Phase = OverlayDialog::Phase;

// The dialogs are process-wide: each test starts and ends with none.
class OverlayDialogsTest : public ::testing::Test {
protected:
    // Dialogs go before their items, so one that is still drawn finishes when clear() destroys its
    // item, and nothing waits on into the next test.
    void TearDown() override {
        // A copy, because each dismissal takes a dialog out of the live list while the loop runs.
        const QList<OverlayDialog> left = dialogs.state().dialogs;
        for (const OverlayDialog& dialog : left) {
            dialogs.dismissWithoutAnimation(dialog.tag);
        }
        items.clear();
    }

    // A stand-in for the item a host draws a dialog with.
    QObject* drawn(int id) {
        items.push_back(std::make_unique<QObject>());
        dialogs.attachItem(id, items.back().get());
        return items.back().get();
    }

    // Plays the host letting go of its items, which is what the waiting tasks and dialogFinished
    // hang on once a dialog has left the state.
    void destroyItems() { items.clear(); }

    QList<QString> tags() const {
        QList<QString> result;
        for (const OverlayDialog& dialog : dialogs.state().dialogs) {
            result.append(dialog.tag);
        }
        return result;
    }

    // The dialog must still be in the state, since the result of find() is used unchecked.
    Phase phaseOf(int id) const { return dialogs.state().find(id)->phase; }

    OverlayDialogs& dialogs = *OverlayDialogs::instance();
    std::vector<std::unique_ptr<QObject>> items;
};

TEST_F(OverlayDialogsTest, DialogsStackInOrderAndATagHeldOpensNoSecond) {
    const int queue = dialogs.open(QStringLiteral("queue"), nullptr, DialogOptions{});
    const int parts = dialogs.open(QStringLiteral("parts"), nullptr, DialogOptions{});
    EXPECT_EQ(tags(), (QList<QString>{"queue", "parts"}));
    EXPECT_TRUE(dialogs.holds(QStringLiteral("queue")));
    EXPECT_FALSE(dialogs.holds(QStringLiteral("comments")));

    // The second show of a held tag waits with the dialog that is there.
    QCoro::Task<> again = dialogs.show(QStringLiteral("queue"), nullptr, DialogOptions{});
    EXPECT_EQ(tags(), (QList<QString>{"queue", "parts"}));
    EXPECT_NE(queue, parts);
    // QCoro tasks start running when called, so show() has already found the held tag and is
    // suspended on that dialog.
    EXPECT_FALSE(again.isReady());
    // No item was attached to this dialog, so leaving the state finishes it within the call, and
    // the waiting task ends without an event loop.
    dialogs.dismissWithoutAnimation(QStringLiteral("queue"));
    EXPECT_TRUE(again.isReady());
    EXPECT_EQ(tags(), (QList<QString>{"parts"}));
}

TEST_F(OverlayDialogsTest, ADismissedDialogRunsItsExitThenCompletesOnceItsItemIsDestroyed) {
    // Two tasks come to wait for this one dialog, from show() and from dismiss(); both must end at
    // the same moment, with dialogFinished told once.
    QCoro::Task<> shown = dialogs.show(QStringLiteral("panel"), nullptr, DialogOptions{});
    const int id = dialogs.state().dialogs.constFirst().id;
    drawn(id);
    dialogs.markEntered(id);
    EXPECT_EQ(phaseOf(id), Phase::Shown);

    QSignalSpy finished(&dialogs, &OverlayDialogs::dialogFinished);
    QCoro::Task<> dismissed = dialogs.dismiss(QStringLiteral("panel"));
    EXPECT_EQ(phaseOf(id), Phase::Leaving);
    EXPECT_FALSE(dialogs.holds(QStringLiteral("panel"))) << "a leaving dialog holds no tag";
    // Dismissing it again leaves its exit running.
    dialogs.close(QStringLiteral("panel"));
    EXPECT_EQ(phaseOf(id), Phase::Leaving);

    // The end of the exit takes the dialog out of the state, but its item stands until the host
    // destroys it, so neither task may end yet.
    dialogs.markExited(id);
    EXPECT_TRUE(dialogs.state().dialogs.isEmpty());
    EXPECT_FALSE(shown.isReady()) << "its item still stands";
    EXPECT_FALSE(dismissed.isReady());

    destroyItems();
    EXPECT_TRUE(shown.isReady());
    EXPECT_TRUE(dismissed.isReady());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), id);
    EXPECT_EQ(finished.at(0).at(1).toString(), QStringLiteral("panel"));
}

TEST_F(OverlayDialogsTest, ADismissalWhileEnteringLeavesAndALateEntryEndKeepsItLeaving) {
    const int id = dialogs.open(QStringLiteral("panel"), nullptr, DialogOptions{});
    drawn(id);
    EXPECT_EQ(phaseOf(id), Phase::Entering);
    dialogs.close(QStringLiteral("panel"));
    // An entry animation can report its end after the dismissal; were that accepted, the dialog
    // would go back to Shown and its exit would be lost.
    dialogs.markEntered(id);
    EXPECT_EQ(phaseOf(id), Phase::Leaving);
    // An exit reported for a dialog that is not leaving changes nothing.
    const int other = dialogs.open(QStringLiteral("other"), nullptr, DialogOptions{});
    drawn(other);
    dialogs.markExited(other);
    EXPECT_EQ(phaseOf(other), Phase::Entering);
}

TEST_F(OverlayDialogsTest, WithoutAnimationOrWithoutAnItemADialogLeavesAtOnce) {
    // Caught while leaving: the route closes under it.
    const int leaving = dialogs.open(QStringLiteral("panel"), nullptr, DialogOptions{});
    drawn(leaving);
    dialogs.close(QStringLiteral("panel"));
    // Cuts the running exit short: the dialog leaves the state without a markExited, yet the task
    // still waits for the attached item.
    QCoro::Task<> cut = dialogs.dismissWithoutAnimation(QStringLiteral("panel"));
    EXPECT_TRUE(dialogs.state().dialogs.isEmpty());
    EXPECT_FALSE(cut.isReady());
    destroyItems();
    EXPECT_TRUE(cut.isReady());

    // No host draws it: nothing to animate.
    QCoro::Task<> undrawn = dialogs.show(QStringLiteral("update"), nullptr, DialogOptions{});
    QCoro::Task<> dismissed = dialogs.dismiss(QStringLiteral("update"));
    EXPECT_TRUE(dialogs.state().dialogs.isEmpty());
    EXPECT_TRUE(undrawn.isReady());
    EXPECT_TRUE(dismissed.isReady());

    // Nothing with this tag: done at once, nothing else touched.
    dialogs.open(QStringLiteral("queue"), nullptr, DialogOptions{});
    EXPECT_TRUE(dialogs.dismiss(QStringLiteral("nothing")).isReady());
    // An id that no dialog has counts as finished, so a caller that asks late does not wait for
    // ever.
    EXPECT_TRUE(dialogs.finished(12345).isReady());
    EXPECT_EQ(tags(), (QList<QString>{"queue"}));
}

TEST_F(OverlayDialogsTest, AShowWhileTheTagsDialogLeavesOpensANewOneOnTop) {
    const int old = dialogs.open(QStringLiteral("panel"), nullptr, DialogOptions{});
    drawn(old);
    dialogs.close(QStringLiteral("panel"));
    // The leaving dialog has given up its tag, so this adds a second entry with the same tag and a
    // new id. markExited goes by id, so the end of the old exit cannot remove the new dialog.
    const int fresh = dialogs.open(QStringLiteral("panel"), nullptr, DialogOptions{});
    EXPECT_NE(fresh, old);
    EXPECT_EQ(dialogs.state().dialogs.constLast().id, fresh);
    EXPECT_TRUE(dialogs.holds(QStringLiteral("panel")));
    dialogs.markExited(old);
    EXPECT_EQ(dialogs.state().dialogs.size(), 1);
    EXPECT_EQ(phaseOf(fresh), Phase::Entering);
}

TEST_F(OverlayDialogsTest, ABackdropPressDismissesAndStaysOnlyAsTheOptionsSay) {
    struct Case {
        bool blocksClicks;
        bool dismissOnBackdropClick;
    };
    // The two options are independent: the return value says whether the press is held back,
    // whether or not it dismisses. With blocksClicks false and dismissOnBackdropClick true,
    // backdropPressed returns false and the dialog still leaves.
    for (const Case row :
         {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "blocks " << row.blocksClicks << ", dismisses "
                                          << row.dismissOnBackdropClick);
        DialogOptions options;
        options.blocksClicks = row.blocksClicks;
        options.dismissOnBackdropClick = row.dismissOnBackdropClick;
        const int id = dialogs.open(QStringLiteral("dialog"), nullptr, options);
        // The item keeps a dismissed dialog in its Leaving phase; without one it would be gone,
        // and the second press would meet no dialog at all.
        drawn(id);
        EXPECT_EQ(dialogs.backdropPressed(id), row.blocksClicks);
        EXPECT_EQ(dialogs.holds(QStringLiteral("dialog")), !row.dismissOnBackdropClick);
        // A leaving dialog's backdrop lets every press through.
        dialogs.close(QStringLiteral("dialog"));
        EXPECT_FALSE(dialogs.backdropPressed(id));
        dialogs.dismissWithoutAnimation(QStringLiteral("dialog"));
        destroyItems();
    }
}

TEST_F(OverlayDialogsTest, TheModelFollowsRowByRow) {
    OverlayDialogModel model(&dialogs, nullptr);
    const int first = dialogs.open(QStringLiteral("first"), nullptr, DialogOptions{});
    dialogs.open(QStringLiteral("second"), nullptr, DialogOptions{});
    // Needed for a Leaving phase: undrawn, the dialog would be removed by close() at once, and the
    // model would report a removal instead of a change.
    drawn(first);
    ASSERT_EQ(model.rowCount(), 2);

    varnette::testing::ModelSignalLog log(model);
    dialogs.close(QStringLiteral("first"));
    // Only `leaving` is told, so the delegate's content stays untouched.
    EXPECT_EQ(log.lines, QStringList{"change 0 role leaving"});
    EXPECT_TRUE(model.data(model.index(0), OverlayDialogModel::LeavingRole).toBool());

    log.clear();
    dialogs.markExited(first);
    EXPECT_EQ(log.lines, QStringList{"remove 0-0"});
    EXPECT_EQ(model.data(model.index(0), OverlayDialogModel::TagRole).toString(),
              QStringLiteral("second"));
}

TEST(DialogOptions, QmlObjectsSetWhatTheyNameAndReportTheRest) {
    // Collects only keys that are not known. A known key with an unusable value, such as the
    // easing 999, falls back without being reported.
    QStringList unknown;
    const DialogOptions options =
        DialogOptions::fromVariantMap({{"alignment", int(Qt::AlignTop | Qt::AlignRight)},
                                       {"padding", QVariantMap{{"top", 40}, {"right", 16}}},
                                       {"backdropColor", QColor(Qt::transparent)},
                                       {"blocksClicks", false},
                                       {"entryOffset", QPointF(1, 0)},
                                       {"fades", false},
                                       {"entryDuration", 180},
                                       {"exitDuration", -5},
                                       {"entryEasing", int(QEasingCurve::OutCubic)},
                                       {"exitEasing", 999},
                                       {"modal", true}},
                                      &unknown);
    EXPECT_EQ(options.alignment, Qt::AlignTop | Qt::AlignRight);
    EXPECT_EQ(options.padding, QMarginsF(0, 40, 16, 0));
    EXPECT_EQ(options.backdropColor.alpha(), 0);
    EXPECT_FALSE(options.blocksClicks);
    EXPECT_TRUE(options.dismissOnBackdropClick) << "a key not given keeps its default";
    EXPECT_EQ(options.entryOffset, QPointF(1, 0));
    EXPECT_FALSE(options.fades);
    EXPECT_EQ(options.entryDurationMs, 180);
    EXPECT_EQ(options.exitDurationMs, 0);
    EXPECT_EQ(options.exitEasing, QEasingCurve::InCubic) << "an unknown easing keeps the default";
    EXPECT_EQ(unknown, QStringList{"modal"});
}

TEST(DialogOptions, PlacesByAlignmentInsideThePadding) {
    struct Case {
        Qt::Alignment alignment;
        QSizeF size;
        QPointF expected;
    };
    const QSizeF bounds(1000, 700);
    // The padding leaves a room 984 wide and 660 high that starts at (0, 40). Centring 400 x 200
    // in it gives x = (984 - 400) / 2 = 292 and y = 40 + (660 - 200) / 2 = 270.
    for (const Case& row : {
             Case{Qt::AlignTop | Qt::AlignRight, {420, 600}, {1000 - 16 - 420, 40}},
             Case{Qt::AlignCenter, {400, 200}, {(1000 - 16 - 400) / 2.0 + 0, 40 + 230}},
             Case{Qt::AlignBottom | Qt::AlignLeft, {100, 100}, {0, 700 - 100}},
             // Too wide and too high for the room: it starts at the padding.
             Case{Qt::AlignTop | Qt::AlignRight, {2000, 900}, {0, 40}},
         }) {
        DialogOptions options;
        options.alignment = row.alignment;
        options.padding = QMarginsF(0, 40, 16, 0);
        EXPECT_EQ(options.place(row.size, bounds), row.expected)
            << options.toString().toStdString();
    }
}

} // namespace

namespace {

TEST(OverlayDialogsEndTest, WhatWaitsForADialogEndsWhenTheDialogsGoAway) {
    OverlayDialogs* dialogs = OverlayDialogs::instance();
    QCoro::Task<> shown = dialogs->show(QStringLiteral("panel"), nullptr, DialogOptions{});
    const int id = dialogs->state().dialogs.constFirst().id;
    // Lives on the stack beyond the delete below, so its destruction cannot be what ends the
    // tasks.
    QObject item;
    dialogs->attachItem(id, &item);
    dialogs->markEntered(id);
    // Its exit never ends: the application quits first, and the dialogs go with it.
    QCoro::Task<> dismissed = dialogs->dismiss(QStringLiteral("panel"));
    ASSERT_FALSE(dismissed.isReady());
    // Goes through QObject's virtual destructor and destroys the whole OverlayDialogs. The waiting
    // tasks must be ended on the way, or their coroutines would stay suspended with nothing left
    // to wake them.
    delete static_cast<QObject*>(dialogs);
    EXPECT_TRUE(shown.isReady());
    EXPECT_TRUE(dismissed.isReady());
}

} // namespace
