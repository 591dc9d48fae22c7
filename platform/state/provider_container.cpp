/*
 * Passes disposal and its query on to the shared ContainerCore; the destructor disposes too, so a
 * surviving Subscription finds the core disposed or gone.
 */
#include "platform/state/provider_container.h"

namespace varnette::state {

ProviderContainer::ProviderContainer(std::vector<ProviderOverride> overrides)
    : m_core(std::make_shared<detail::ContainerCore>(*this, overrides)) {}

ProviderContainer::~ProviderContainer() {
    dispose();
}

void ProviderContainer::dispose() {
    m_core->dispose();
}

bool ProviderContainer::isDisposed() const {
    return m_core->isDisposed();
}

} // namespace varnette::state
