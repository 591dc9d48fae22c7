#pragma once

#include <coroutine>
#include <deque>
#include <utility>

namespace varnette::cache {

// Lets at most `limit` downloads run at a time; the others wait their turn, first come first
// served. Everything runs on the one UI thread.
class DownloadLimiter {
public:
    // Held while a download runs; gives the place to the next waiter when it goes.
    class Slot {
    public:
        Slot() = default;
        Slot(Slot&& other) noexcept
            : m_limiter(std::exchange(other.m_limiter, nullptr)) {}
        Slot& operator=(Slot&& other) noexcept;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() { reset(); }

        void reset();

    private:
        friend class DownloadLimiter;
        explicit Slot(DownloadLimiter* limiter)
            : m_limiter(limiter) {}

        DownloadLimiter* m_limiter = nullptr;
    };

    class Acquire {
    public:
        bool await_ready();
        void await_suspend(std::coroutine_handle<> waiter);
        Slot await_resume() { return Slot(&m_limiter); }

    private:
        friend class DownloadLimiter;
        explicit Acquire(DownloadLimiter& limiter)
            : m_limiter(limiter) {}

        DownloadLimiter& m_limiter;
    };

    // A limit below 1 counts as 1.
    explicit DownloadLimiter(int limit);
    DownloadLimiter(const DownloadLimiter&) = delete;
    DownloadLimiter& operator=(const DownloadLimiter&) = delete;

    // co_await it for a slot. A coroutine waiting here must keep the limiter alive.
    Acquire acquire() { return Acquire(*this); }

    int underWay() const { return m_underWay; }
    int waiting() const { return static_cast<int>(m_waiting.size()); }

private:
    void release();

    int m_limit;
    int m_underWay = 0;
    std::deque<std::coroutine_handle<>> m_waiting;
};

} // namespace varnette::cache
