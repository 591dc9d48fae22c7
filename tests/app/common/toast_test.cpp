#include "app/common/toast_queue.h"
#include "app/common/toast_util.h"
#include "app/common/unsaved_change_notice.h"

#include "tests/support/await_task.h"
#include "tests/support/qt_printers.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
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
    const QString shownOrWaiting = after.pending.isEmpty() ? after.current : after.pending.last();
    EXPECT_EQ(shownOrWaiting, "已加入播放队列");
    EXPECT_EQ(changes.count(), 1);
}

TEST(ToastQueue, EachToastFadesInHoldsFadesOutAndTheNextFollows) {
    const ToastTiming timing{20ms, 60ms};
    ToastQueue queue(timing);
    QList<ToastQueueState> seen;
    QObject::connect(&queue, &ToastQueue::stateChanged, [&] { seen.append(queue.state()); });

    QElapsedTimer clock;
    clock.start();
    queue.enqueue(QStringLiteral("first"));
    queue.enqueue(QStringLiteral("second"));
    EXPECT_EQ(queue.current(), "first");
    EXPECT_EQ(queue.state().pending, QStringList{"second"});

    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.state().phase == Phase::Hidden; }, 5000));
    EXPECT_GE(clock.elapsed(), 2 * (2 * 20 + 60) - 20);

    const QList<ToastQueueState> expected = {
        {"first", Phase::FadingIn, {}},        {"first", Phase::FadingIn, {"second"}},
        {"first", Phase::Holding, {"second"}}, {"first", Phase::FadingOut, {"second"}},
        {"second", Phase::FadingIn, {}},       {"second", Phase::Holding, {}},
        {"second", Phase::FadingOut, {}},      {},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (qsizetype i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], expected[i]) << i << ": " << seen[i].toString().toStdString();
    }

    // An idle queue starts the next toast at once.
    queue.enqueue(QStringLiteral("third"));
    EXPECT_EQ(queue.state(), (ToastQueueState{"third", Phase::FadingIn, {}}));
}

namespace {

using varnette::testing::await;

qsizetype toastsOf(const QString& text) {
    const ToastQueueState& state = ToastQueue::instance()->state();
    return (QStringList{state.current} + state.pending).count(text);
}

QCoro::Task<void> change(bool fails, int& restored) {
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
    await(change(false, restored));
    EXPECT_EQ(restored, 0);
    EXPECT_EQ(toastsOf(QStringLiteral("测试项二未能保存")), 0);
    EXPECT_THROW(await(change(true, restored)), std::runtime_error);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(toastsOf(QStringLiteral("测试项二未能保存")), 1);
}

} // namespace
