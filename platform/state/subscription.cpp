/*
 * A move-only handle that unsubscribes its id from the container core when reset or destroyed. It
 * holds the core weakly, so it can outlive it; id 0 means there is nothing to end.
 */
#include "platform/state/subscription.h"

#include "platform/state/container_core.h"

#include <utility>

namespace varnette::state {

Subscription::Subscription(std::weak_ptr<detail::ContainerCore> core, quint64 id)
    : m_core(std::move(core))
    , m_id(id) {}

Subscription::~Subscription() {
    reset();
}

Subscription::Subscription(Subscription&& other) noexcept
    : m_core(std::move(other.m_core))
    , m_id(std::exchange(other.m_id, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the current subscription before its id is overwritten.
        reset();
        m_core = std::move(other.m_core);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

bool Subscription::isActive() const {
    const auto core = m_core.lock();
    return m_id != 0 && core && !core->isDisposed();
}

void Subscription::reset() {
    if (m_id == 0) {
        return;
    }
    if (const auto core = m_core.lock()) {
        core->unsubscribe(m_id);
    }
    m_id = 0;
    m_core.reset();
}

// Hands over the id without unsubscribing, so ending it falls to the caller.
quint64 Subscription::release() {
    m_core.reset();
    return std::exchange(m_id, 0);
}

} // namespace varnette::state
