#pragma once

#include <coroutine>
#include <deque>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::async {

// Lets the coroutines of one thread take turns over a sequence of awaits:
//
//     AsyncMutex::Lock turn = co_await m_mutex.lock();
//     ... awaits that must not interleave with another holder's ...
//
// `lock` completes at once when the mutex is free; otherwise after every earlier caller has
// released it, in the order they asked. A release hands the turn straight to the next waiter
// (resumed on a later turn of the event loop), so no newcomer slips in between. The turns live
// in a state that the locks share: destroying the mutex while it is held is safe, and the
// waiters still get their turn, so they must check their own owner's liveness afterwards.
class AsyncMutex {
    struct State;

public:
    // Holds the turn until it is destroyed (or moved from).
    class Lock {
    public:
        Lock() = default;
        Lock(Lock&& other) noexcept = default;
        Lock& operator=(Lock&& other) noexcept;
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        friend class AsyncMutex;
        explicit Lock(std::shared_ptr<State> state)
            : m_state(std::move(state)) {}
        void release();

        std::shared_ptr<State> m_state;
    };

    AsyncMutex();

    QCoro::Task<Lock> lock();
    bool isLocked() const;

private:
    struct State {
        bool locked = false;
        std::deque<std::coroutine_handle<>> waiters;
    };
    struct TurnAwaiter;

    std::shared_ptr<State> m_state;
};

} // namespace varnette::async
