#include "platform/cache/download_limiter.h"

#include <QTimer>
#include <algorithm>

namespace varnette::cache {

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
    if (m_limiter.m_underWay < m_limiter.m_limit && m_limiter.m_waiting.empty()) {
        ++m_limiter.m_underWay;
        return true;
    }
    return false;
}

void DownloadLimiter::Acquire::await_suspend(std::coroutine_handle<> waiter) {
    m_limiter.m_waiting.push_back(waiter);
}

DownloadLimiter::DownloadLimiter(int limit)
    : m_limit(std::max(limit, 1)) {}

void DownloadLimiter::release() {
    if (m_waiting.empty()) {
        --m_underWay;
        return;
    }
    // The place goes straight to the next waiter, so the count stays. It resumes on a later
    // turn of the event loop, not inside whatever released the slot (often a destructor).
    const auto next = m_waiting.front();
    m_waiting.pop_front();
    QTimer::singleShot(0, [next] { next.resume(); });
}

} // namespace varnette::cache
