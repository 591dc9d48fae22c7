#include "platform/async/async_mutex.h"

#include <QTimer>

namespace varnette::async {

// Holds a plain pointer: lock() keeps the state alive while it waits, and g++ 12 destroys the
// members of a temporary awaiter twice.
struct AsyncMutex::TurnAwaiter {
    State* state;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
    void await_resume() const noexcept {}
};

AsyncMutex::AsyncMutex()
    : m_state(std::make_shared<State>()) {}

QCoro::Task<AsyncMutex::Lock> AsyncMutex::lock() {
    std::shared_ptr<State> state = m_state;
    if (state->locked) {
        // The releasing holder leaves `locked` set and resumes us: the turn is ours then.
        co_await TurnAwaiter{state.get()};
    } else {
        state->locked = true;
    }
    co_return Lock(std::move(state));
}

bool AsyncMutex::isLocked() const {
    return m_state->locked;
}

AsyncMutex::Lock& AsyncMutex::Lock::operator=(Lock&& other) noexcept {
    if (this != &other) {
        release();
        m_state = std::move(other.m_state);
    }
    return *this;
}

AsyncMutex::Lock::~Lock() {
    release();
}

void AsyncMutex::Lock::release() {
    if (!m_state) {
        return;
    }
    const std::shared_ptr<State> state = std::move(m_state);
    m_state.reset();
    if (state->waiters.empty()) {
        state->locked = false;
        return;
    }
    const std::coroutine_handle<> next = state->waiters.front();
    state->waiters.pop_front();
    // Not resumed inside the releasing holder's own frame, which may be unwinding.
    QTimer::singleShot(0, [next] { next.resume(); });
}

} // namespace varnette::async
