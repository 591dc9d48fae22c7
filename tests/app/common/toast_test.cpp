/*
 * Checks the toast queue, the helper that feeds it and the notice for changes that could not be
 * saved. One test runs a queue of its own with short timings through the event loop and records
 * its states. The others go through the process-wide ToastQueue::instance(), whose toasts can
 * outlast a test, so they compare with an earlier state or count one particular text.
 */
#include "app/common/toast_queue.h"
#include "app/common/toast_util.h"
#include "app/common/unsaved_change_notice.h"

#include "tests/support/await_task.h"
#include "tests/support/qt_printers.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

using namespace std::chrono_literals;
using namespace varnette::app;
using Phase = ToastQueueState::Phase;

namespace varnette::app {
void PrintTo(const ToastQueueState& state, std::ostream* out) {
    *out << state.toString().toStdString();
}
} // namespace varnette::app

TEST(ToastUtil, ShowsTrimmedTextAndNothingForBlankText) {
    ToastQueue* queue = ToastQueue::instance();
    const ToastQueueState before = queue->state();
    QSignalSpy changes(queue, &ToastQueue::stateChanged);
    ToastUtil::show(QStringLiteral("   "));
    ToastUtil::show(QString());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(queue->state(), before);

    ToastUtil::show(QStringLiteral("  已加入播放队列\n"));
    const ToastQueueState& after = queue->state();
    // An earlier toast may still be showing, and then the new text waits at the end of pending
    // instead of becoming current.
    const QString shownOrWaiting = after.pending.isEmpty() ? after.current : after.pending.last();
    EXPECT_EQ(shownOrWaiting, "已加入播放队列");
    EXPECT_EQ(changes.count(), 1);
}

TEST(ToastQueue, EachToastFadesInHoldsFadesOutAndTheNextFollows) {
    const ToastTiming timing{20ms, 60ms};
    ToastQueue queue(timing);
    // Each state as it began, with how long the phase's timer then runs (0: none runs).
    struct Step {
        ToastQueueState state;
        int timerMs;
    };
    QList<Step> seen;
    QObject::connect(&queue, &ToastQueue::stateChanged, [&] {
        // Read inside the signal, so the timer of the new phase has to be started, or stopped,
        // before stateChanged is emitted. interval() is the full length and not what remains,
        // hence 20 again when the second text joins the queue.
        const QTimer& timer = queue.phaseTimer();
        seen.append({queue.state(), timer.isActive() ? timer.interval() : 0});
    });

    queue.enqueue(QStringLiteral("first"));
    queue.enqueue(QStringLiteral("second"));
    EXPECT_EQ(queue.current(), "first");
    EXPECT_EQ(queue.state().pending, QStringList{"second"});

    // Two toasts take about 2 x (20 + 60 + 20) = 200 ms; the 5000 ms is only a ceiling.
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.state().phase == Phase::Hidden; }, 5000));

    const QList<Step> expected = {
        {{"first", Phase::FadingIn, {}}, 20},        {{"first", Phase::FadingIn, {"second"}}, 20},
        {{"first", Phase::Holding, {"second"}}, 60}, {{"first", Phase::FadingOut, {"second"}}, 20},
        {{"second", Phase::FadingIn, {}}, 20},       {{"second", Phase::Holding, {}}, 60},
        {{"second", Phase::FadingOut, {}}, 20},      {{}, 0},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (qsizetype i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].state, expected[i].state)
            << i << ": " << seen[i].state.toString().toStdString();
        EXPECT_EQ(seen[i].timerMs, expected[i].timerMs) << i;
    }

    // An idle queue starts the next toast at once.
    queue.enqueue(QStringLiteral("third"));
    EXPECT_EQ(queue.state(), (ToastQueueState{"third", Phase::FadingIn, {}}));
}

namespace {

using varnette::testing::await;

qsizetype toastsOf(const QString& text) {
    // Counts the toast on show and those waiting; one that has already faded out no longer counts.
    const ToastQueueState& state = ToastQueue::instance()->state();
    return (QStringList{state.current} + state.pending).count(text);
}

QCoro::Task<void> change(bool fails, int& restored) {
    // When the exception leaves the coroutine body, unwinding destroys this guard, which then runs
    // the restore function and tells the failure; after a normal end it does neither.
    const UnsavedChangeGuard unsaved(QStringLiteral("测试项二"), [&restored] { ++restored; });
    // The failure comes after a suspension, as a store's does.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (fails) {
        throw std::runtime_error("No space left on device");
    }
}

TEST(UnsavedChangeNotice, ABurstOfFailuresGivesOneToastForEachThing) {
    for (int i = 0; i < 3; ++i) {
        tellUnsavedChange(QStringLiteral("测试项一"));
    }
    tellUnsavedChange(QStringLiteral("测试项三"));
    EXPECT_EQ(toastsOf(QStringLiteral("测试项一未能保存")), 1);
    EXPECT_EQ(toastsOf(QStringLiteral("测试项三未能保存")), 1);
}

TEST(UnsavedChangeNotice, TheGuardRestoresAndTellsOnlyWhenItsOperationFails) {
    int restored = 0;
    // The success goes first: both runs use the same text, so a toast from the failure would spoil
    // the count of 0.
    await(change(false, restored));
    EXPECT_EQ(restored, 0);
    EXPECT_EQ(toastsOf(QStringLiteral("测试项二未能保存")), 0);
    EXPECT_THROW(await(change(true, restored)), std::runtime_error);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(toastsOf(QStringLiteral("测试项二未能保存")), 1);
}

} // namespace
