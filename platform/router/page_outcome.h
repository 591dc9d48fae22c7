#pragma once

#include <QVariant>
#include <coroutine>
#include <memory>

namespace varnette::router {

// What a pushed page leaves behind when it goes: the pop result, or nothing when the page was
// replaced. The push awaits it; the router resolves it once the stacks are settled, so the
// waiting caller resumes in a consistent router.
class PageOutcome : public std::enable_shared_from_this<PageOutcome> {
public:
    // The awaiter refers to its outcome rather than being it: g++ 12 copies an awaiter that
    // await_transform hands over by reference, and a copy would wait for nothing.
    class Waiter {
    public:
        explicit Waiter(std::shared_ptr<PageOutcome> outcome)
            : m_outcome(std::move(outcome)) {}
        bool await_ready() const noexcept { return m_outcome->m_resolved; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept {
            m_outcome->m_waiter = waiter;
        }
        QVariant await_resume() const { return m_outcome->m_result; }

    private:
        std::shared_ptr<PageOutcome> m_outcome;
    };

    // co_await outcome->wait() gives the result once resolve() is called.
    Waiter wait() { return Waiter(shared_from_this()); }
    // Resumes the waiting push, if any; only the first call counts.
    void resolve(QVariant result);

private:
    QVariant m_result;
    bool m_resolved = false;
    std::coroutine_handle<> m_waiter;
};

} // namespace varnette::router
