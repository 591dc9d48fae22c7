/*
 * Runs a coroutine task to its end from plain blocking code by spinning a nested event loop. A
 * detached wrapper coroutine awaits the task, records its value or exception in a shared outcome
 * and quits the loop; the caller then reads that outcome, or gives up when a timer ends the loop
 * first.
 */
#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <type_traits>

namespace varnette::async {

class TimedOut : public std::runtime_error {
public:
    TimedOut()
        : std::runtime_error("the task did not finish in time") {}
};

namespace detail {

template <typename T>
struct Outcome {
    // std::optional<void> is ill-formed, so a void task stores a bool.
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    bool done = false;
};

template <typename T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome,
                          QPointer<QEventLoop> loop) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            outcome->value = true;
        } else {
            outcome->value = co_await std::move(task);
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    // After a timeout the caller's loop is gone while this coroutine may still finish; the
    // QPointer is null by then.
    if (loop) {
        loop->quit();
    }
}

} // namespace detail

// Runs the event loop until the task finishes, then returns its value or rethrows its
// exception. Throws TimedOut when it takes longer than `limit`. For tests and tools only:
// production code awaits.
template <typename T>
T runUntilDone(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    QEventLoop loop;
    auto outcome = std::make_shared<detail::Outcome<T>>();
    detail::capture(std::move(task), outcome, QPointer<QEventLoop>(&loop));
    // A task that never suspended is done already, and its quit() came before exec(), which would
    // then wait out the whole limit.
    if (!outcome->done) {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(limit);
        loop.exec();
    }
    if (!outcome->done) {
        throw TimedOut();
    }
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*outcome->value);
    }
}

} // namespace varnette::async
