#include "platform/cache/download_limiter.h"

#include <QTimer>
#include <algorithm>

namespace varnette::cache {

namespace {

// A waiter resumes on a later turn of the event loop, never inside whatever released its place
// or cancelled it (often a destructor or a signal).
void resumeLater(std::coroutine_handle<> waiter) {
    QTimer::singleShot(0, [waiter] { waiter.resume(); });
}

} // namespace

DownloadLimiter::Slot& DownloadLimiter::Slot::operator=(Slot&& other) noexcept {
    if (this != &other) {
        reset();
        m_limiter = std::exchange(other.m_limiter, nullptr);
    }
    return *this;
}

void DownloadLimiter::Slot::reset() {
    if (auto* limiter = std::exchange(m_limiter, nullptr)) {
        limiter->release();
    }
}

bool DownloadLimiter::Acquire::await_ready() {
    if (m_cancellation && m_cancellation->isCancelled()) {
        return true;
    }
    if (m_limiter.m_underWay < m_limiter.m_limit && m_limiter.m_waiting.empty()) {
        ++m_limiter.m_underWay;
        m_granted = true;
        return true;
    }
    return false;
}

void DownloadLimiter::Acquire::await_suspend(std::coroutine_handle<> waiter) {
    m_waiter = waiter;
    m_limiter.m_waiting.push_back(this);
    if (m_cancellation) {
        m_cancelWatch = QObject::connect(m_cancellation, &async::CancellationSource::cancelled,
                                         [this] { m_limiter.withdraw(this); });
    }
}

DownloadLimiter::DownloadLimiter(int limit)
    : m_limit(std::max(limit, 1)) {}

void DownloadLimiter::release() {
    if (m_waiting.empty()) {
        --m_underWay;
        return;
    }
    // The place goes straight to the next waiter, so the count stays.
    Acquire* next = m_waiting.front();
    m_waiting.pop_front();
    QObject::disconnect(next->m_cancelWatch);
    next->m_granted = true;
    resumeLater(next->m_waiter);
}

void DownloadLimiter::withdraw(Acquire* waiter) {
    const auto at = std::find(m_waiting.begin(), m_waiting.end(), waiter);
    if (at == m_waiting.end()) {
        return;
    }
    m_waiting.erase(at);
    QObject::disconnect(waiter->m_cancelWatch);
    resumeLater(waiter->m_waiter);
}

} // namespace varnette::cache
