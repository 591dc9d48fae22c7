#pragma once

#include "platform/async/cancellable_delay.h"

#include <QMetaObject>
#include <QPointer>
#include <coroutine>
#include <deque>
#include <utility>

namespace varnette::cache {

// Lets at most `limit` downloads run at a time; the others wait their turn, first come first
// served. Everything runs on the one UI thread.
class DownloadLimiter {
public:
    // Held while a download runs; gives the place to the next waiter when it goes. An empty
    // slot holds no place: its waiter was cancelled before its turn.
    class Slot {
    public:
        Slot() = default;
        Slot(Slot&& other) noexcept
            : m_limiter(std::exchange(other.m_limiter, nullptr)) {}
        Slot& operator=(Slot&& other) noexcept;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() { reset(); }

        explicit operator bool() const { return m_limiter != nullptr; }
        void reset();

    private:
        friend class DownloadLimiter;
        explicit Slot(DownloadLimiter* limiter)
            : m_limiter(limiter) {}

        DownloadLimiter* m_limiter = nullptr;
    };

    // Awaited where it lies: the queue points at it while its waiter is suspended.
    class Acquire {
    public:
        ~Acquire() { QObject::disconnect(m_cancelWatch); }

        bool await_ready();
        void await_suspend(std::coroutine_handle<> waiter);
        Slot await_resume() { return m_granted ? Slot(&m_limiter) : Slot(); }

    private:
        friend class DownloadLimiter;
        Acquire(DownloadLimiter& limiter, QPointer<async::CancellationSource> cancellation)
            : m_limiter(limiter)
            , m_cancellation(std::move(cancellation)) {}

        DownloadLimiter& m_limiter;
        QPointer<async::CancellationSource> m_cancellation;
        QMetaObject::Connection m_cancelWatch;
        std::coroutine_handle<> m_waiter;
        bool m_granted = false;
    };

    // A limit below 1 counts as 1.
    explicit DownloadLimiter(int limit);
    DownloadLimiter(const DownloadLimiter&) = delete;
    DownloadLimiter& operator=(const DownloadLimiter&) = delete;

    // co_await it for a slot. A coroutine waiting here must keep the limiter alive. Cancelled
    // while it waits, it leaves the queue at once and gets an empty slot.
    Acquire acquire(QPointer<async::CancellationSource> cancellation = {}) {
        return Acquire(*this, std::move(cancellation));
    }

    int underWay() const { return m_underWay; }
    int waiting() const { return static_cast<int>(m_waiting.size()); }

private:
    void release();
    void withdraw(Acquire* waiter);

    int m_limit;
    int m_underWay = 0;
    std::deque<Acquire*> m_waiting;
};

} // namespace varnette::cache
