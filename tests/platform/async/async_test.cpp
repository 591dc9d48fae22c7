/*
 * Checks the coroutine helpers on a live Qt event loop: waiting for a task, cancellable delays,
 * unawaited tasks and a lock that is handed on in turn. Two small coroutines, one returning a
 * value and one throwing, serve as the work. They report progress through pointers to the test's
 * locals, so a test must let its task finish before it returns.
 */
#include "platform/async/async_mutex.h"
#include "platform/async/cancellable_delay.h"
#include "platform/async/run_until_done.h"
#include "platform/async/spawn.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace std::chrono_literals;
using namespace varnette::async;

namespace {

// `ended` is set once the wait is over, whether it elapsed or was cancelled, because the result of
// `delay` is not looked at.
QCoro::Task<int> answerAfter(std::chrono::milliseconds wait, int value,
                             QPointer<CancellationSource> source = {}, bool* ended = nullptr) {
    co_await delay(wait, source);
    if (ended) {
        *ended = true;
    }
    co_return value;
}

// The short wait makes the failure come from the event loop, after the caller has already received
// the task.
QCoro::Task<void> failAfterDelay(bool* reached) {
    co_await delay(5ms);
    *reached = true;
    throw std::runtime_error("boom");
}

} // namespace

TEST(RunUntilDone, ReturnsValueRethrowsErrorAndTimesOut) {
    EXPECT_EQ(runUntilDone(answerAfter(5ms, 42)), 42);

    bool reached = false;
    EXPECT_THROW(runUntilDone(failAfterDelay(&reached)), std::runtime_error);
    EXPECT_TRUE(reached);

    // The task given up on still runs; it is let end before the test does, or its frame
    // would be left behind.
    CancellationSource source;
    bool ended = false;
    // The task needs 500 ms and gets 20, so the wait is given up while the task is still
    // suspended.
    EXPECT_THROW(runUntilDone(answerAfter(500ms, 1, &source, &ended), 20ms), TimedOut);
    source.cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
}

TEST(Delay, ElapsesOrStopsEarlyWhenCancelled) {
    EXPECT_TRUE(runUntilDone(delay(5ms)));

    CancellationSource source;
    QTimer::singleShot(10ms, &source, &CancellationSource::cancel);
    // An hour cannot pass within the deadline: only the cancel ends it.
    EXPECT_FALSE(runUntilDone(delay(1h, &source), 5s));

    // An already cancelled source never waits.
    EXPECT_FALSE(runUntilDone(delay(5s, &source), 100ms));
}

TEST(Delay, DestroyedSourceEndsTheWait) {
    auto* source = new CancellationSource;
    // `deleteLater` takes effect in the event loop that `runUntilDone` keeps running; the source
    // is gone in the middle of the wait, and that counts as cancelled.
    QTimer::singleShot(10ms, source, &QObject::deleteLater);
    EXPECT_FALSE(runUntilDone(delay(5s, source)));
}

// The warnings written while it lives.
class WarningLog {
public:
    // A Qt message handler is a plain function without an object, so the state is static. That
    // allows one log at a time: a second would store `record` as its own predecessor and call
    // itself endlessly.
    WarningLog() { s_previous = qInstallMessageHandler(&WarningLog::record); }
    ~WarningLog() {
        qInstallMessageHandler(s_previous);
        s_lines.clear();
    }
    const QStringList& lines() const { return s_lines; }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg) {
            s_lines << text;
        }
        // Messages of every type are passed on, so the usual output stays complete.
        if (s_previous) {
            s_previous(type, context, text);
        }
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

TEST(Spawn, UnawaitedFailureIsCaughtAndTheLoopGoesOn) {
    const WarningLog log;
    bool reached = false;
    spawn(failAfterDelay(&reached), QStringLiteral("test task"));
    // The exception is handled after `reached`, and told; nothing may escape.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !log.lines().isEmpty(); }, 2000));
    EXPECT_TRUE(reached);
    EXPECT_EQ(log.lines(), QStringList{"unawaited task test task failed: boom"});
}

TEST(AsyncMutex, TakesTurnsInTheOrderAskedAndAFailingHolderGivesItsTurnOn) {
    AsyncMutex mutex;
    QStringList events;
    // The tasks use the closure and its references after they suspend, so `holder`, `mutex` and
    // `events` must outlive them; `name` is copied into each task.
    auto holder = [&](QString name, bool fails) -> QCoro::Task<void> {
        const AsyncMutex::Lock turn = co_await mutex.lock();
        events.append(name + QStringLiteral(" in"));
        co_await delay(1ms);
        events.append(name + QStringLiteral(" out"));
        if (fails) {
            throw std::runtime_error("boom");
        }
    };
    // A QCoro task starts running when it is created, so these three lines fix the queue: a holds
    // the lock, b and c wait.
    QCoro::Task<void> first = holder(QStringLiteral("a"), true);
    QCoro::Task<void> second = holder(QStringLiteral("b"), false);
    QCoro::Task<void> third = holder(QStringLiteral("c"), false);
    EXPECT_TRUE(mutex.isLocked());
    // The exception destroys `turn` while unwinding, which releases the lock; without that b would
    // wait forever.
    EXPECT_THROW(runUntilDone(std::move(first)), std::runtime_error);
    runUntilDone(std::move(second));
    runUntilDone(std::move(third));
    EXPECT_EQ(events, QStringList({"a in", "a out", "b in", "b out", "c in", "c out"}));
    EXPECT_FALSE(mutex.isLocked());
}
