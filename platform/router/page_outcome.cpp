/*
 * Stores a page's result and resumes the coroutine that waits for it.
 */
#include "platform/router/page_outcome.h"

#include <utility>

namespace varnette::router {

void PageOutcome::resolve(QVariant result) {
    if (m_resolved) {
        return;
    }
    m_result = std::move(result);
    m_resolved = true;
    if (m_waiter) {
        // The handle is cleared before the resume, so no finished wait stays recorded.
        std::exchange(m_waiter, {}).resume();
    }
}

} // namespace varnette::router
