#pragma once

#include <QtGlobal>
#include <memory>

namespace varnette::state {

namespace detail {
class ContainerCore;
} // namespace detail

// A follower of one provider, from ProviderContainer::watch or listen. While it lives, the
// provider is not disposed for want of followers; destroying (or resetting) it ends the
// following. Harmless after the container was disposed.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ContainerCore> core, quint64 id);
    ~Subscription();
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    bool isActive() const;
    void reset();
    // Hands the following over to whoever keeps the returned id (a provider's own listeners).
    quint64 release();

private:
    std::weak_ptr<detail::ContainerCore> m_core;
    quint64 m_id = 0;
};

} // namespace varnette::state
