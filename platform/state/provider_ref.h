#pragma once

#include "platform/state/provider_container.h"

#include <functional>

namespace varnette::state {

// What a factory gets while it builds its provider's value. Valid only during the factory
// call: a value that needs the container later keeps container() instead.
class ProviderRef {
public:
    ProviderRef(ProviderContainer& container, detail::ContainerCore& core, detail::Element& element)
        : m_container(container)
        , m_core(core)
        , m_element(element) {}
    ProviderRef(const ProviderRef&) = delete;
    ProviderRef& operator=(const ProviderRef&) = delete;

    // The value now; this provider is not rebuilt when that one is.
    template <typename T>
    ReadResult<T> read(const ProviderTarget<T>& provider) {
        return m_container.read(provider);
    }

    // The value now, followed: this provider keeps that one alive and is disposed and built
    // again whenever that one is.
    template <typename T>
    ReadResult<T> watch(const ProviderTarget<T>& provider) {
        detail::Element& dependency = m_core.build(detail::idOf(provider));
        m_core.addDependency(m_element, dependency);
        return ProviderContainer::box<T>(dependency).get();
    }

    // Follows that provider's changes for as long as this provider's value lives (ended when
    // it is disposed), without being rebuilt by them.
    template <Listenable T>
    void listen(const ProviderTarget<T>& provider, Listener<T> listener,
                ListenOptions options = {}) {
        Subscription subscription = m_container.listen(provider, std::move(listener), options);
        m_core.adoptSubscription(m_element, subscription.release());
    }

    // Runs when this provider's value is disposed, before the value is destroyed; callbacks
    // run last registered first.
    void onDispose(std::function<void()> callback) {
        m_element.disposeCallbacks.push_back(std::move(callback));
    }

    ProviderContainer& container() const { return m_container; }

private:
    ProviderContainer& m_container;
    detail::ContainerCore& m_core;
    detail::Element& m_element;
};

} // namespace varnette::state
