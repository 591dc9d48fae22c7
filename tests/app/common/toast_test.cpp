#include "app/common/toast_queue.h"
#include "app/common/toast_util.h"

#include "tests/support/qt_printers.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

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
