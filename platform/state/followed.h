#pragma once

#include "platform/state/provider_container.h"

#include <optional>
#include <utility>

namespace varnette::state {

// One provider that its owner follows: the subscription, and the way back to what it provides
// while the following lasts. follow() tells the listener of the state there is at once, then
// of every change; get() reaches the provided object from the first call of the listener on,
// and gives null once the following ended or the container was disposed. T may be declared
// only where a Followed<T> is a member.
template <typename T>
class Followed {
public:
    // `listener` is a Listener<T>; a template so that the class needs no complete T. Without
    // `tellsPrevious` (see ListenOptions) the listener is told each change and keeps no copy.
    template <typename L>
    void follow(ProviderContainer& container, const ProviderTarget<T>& provider, L listener,
                bool tellsPrevious = true) {
        reset();
        m_container = &container;
        m_provider = provider;
        m_starting = true;
        try {
            m_subscription =
                container.listen(provider, Listener<T>(std::move(listener)),
                                 {.fireImmediately = true, .tellsPrevious = tellsPrevious});
        } catch (...) {
            // A provider that cannot be built is not followed.
            m_starting = false;
            reset();
            throw;
        }
        m_starting = false;
    }

    void reset() {
        m_subscription.reset();
        m_provider.reset();
        m_container = nullptr;
    }

    // The subscription is not yet in place while the listener hears of the first state.
    bool isActive() const { return m_provider && (m_starting || m_subscription.isActive()); }

    T* get() const requires ObjectProvided<T> {
        return isActive() ? &m_container->read(*m_provider) : nullptr;
    }

private:
    ProviderContainer* m_container = nullptr;
    std::optional<ProviderTarget<T>> m_provider;
    Subscription m_subscription;
    bool m_starting = false;
};

} // namespace varnette::state
