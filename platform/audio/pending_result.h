#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace varnette::audio {

// A result that libmpv's events will settle later, and that one coroutine awaits.
//
// The waiting coroutine is resumed on a later turn of the event loop, never from inside the
// event handling that settled it: what it does next (a new source, a stop) must not run in the
// middle of the player's bookkeeping.
template <typename T>
class PendingResult : public std::enable_shared_from_this<PendingResult<T>> {
public:
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;

    bool isSettled() const { return m_value.has_value() || m_error != nullptr; }

    void resolve(Value value = {}) {
        if (isSettled()) {
            return;
        }
        m_value = std::move(value);
        wake();
    }

    void fail(std::exception_ptr error) {
        if (isSettled()) {
            return;
        }
        m_error = std::move(error);
        wake();
    }

    struct Awaiter {
        std::shared_ptr<PendingResult> result;

        bool await_ready() const noexcept { return result->isSettled(); }
        void await_suspend(std::coroutine_handle<> waiter) { result->m_waiter = waiter; }
        T await_resume() {
            if (result->m_error) {
                std::rethrow_exception(result->m_error);
            }
            if constexpr (!std::is_void_v<T>) {
                return std::move(*result->m_value);
            }
        }
    };

    Awaiter operator co_await() { return Awaiter{this->shared_from_this()}; }

private:
    void wake() {
        if (!m_waiter) {
            return;
        }
        auto waiter = std::exchange(m_waiter, {});
        // Keeps this result alive until the waiter has read it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [waiter, keep = this->shared_from_this()] { waiter.resume(); }, Qt::QueuedConnection);
    }

    std::optional<Value> m_value;
    std::exception_ptr m_error;
    std::coroutine_handle<> m_waiter;
};

template <typename T>
std::shared_ptr<PendingResult<T>> makePending() {
    return std::make_shared<PendingResult<T>>();
}

} // namespace varnette::audio
