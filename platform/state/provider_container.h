#pragma once

#include "platform/state/container_core.h"
#include "platform/state/follower_nodes.h"
#include "platform/state/provider.h"
#include "platform/state/subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace varnette::state {

// The one container of providers of a run (or of a test). Everything runs on the UI thread.
//
// A provider is built on its first read. What follows it:
// - a Subscription from watch or listen, until it is destroyed;
// - a built provider that watched it (ProviderRef::watch) or listens to it (ProviderRef::listen).
// A read follows nothing. A KeepAlive provider lives until dispose(); an AutoDispose provider is
// disposed on a later turn of the event loop once nothing follows it (its dispose callbacks run,
// a later read builds it anew), also when it was only ever read.
//
// Watching follows the provider's value itself: a watcher is told when the provider is disposed
// by an invalidation, and a provider that watched it is disposed with it and built again when
// next read. A controller's state changes are not a rebuild: QML follows them through the
// controller's stateChanged, C++ through listen.
class ProviderContainer {
public:
    explicit ProviderContainer(std::vector<ProviderOverride> overrides = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // The value now, built if needed. An object's reference holds until the provider is disposed
    // or rebuilt: keep a Subscription to hold it, and read again after a co_await.
    template <typename T>
    ReadResult<T> read(const ProviderTarget<T>& provider) {
        return box<T>(m_core->build(detail::idOf(provider))).get();
    }

    // Follows the provider (built now if needed). `onInvalidated` runs after an invalidation
    // disposed it; read it again for the new value.
    template <typename T>
    Subscription watch(const ProviderTarget<T>& provider,
                       std::function<void()> onInvalidated = {}) {
        detail::Element& element = m_core->build(detail::idOf(provider));
        return Subscription(m_core, m_core->subscribe(element, std::make_unique<detail::WatchNode>(
                                                                   std::move(onInvalidated))));
    }

    // Follows the provider (built now if needed) and tells `listener` of every change of its
    // state: a controller's state changes, and a different state or value after a rebuild.
    // A provider with listeners is rebuilt as soon as it is invalidated.
    template <Listenable T>
    Subscription listen(const ProviderTarget<T>& provider, Listener<T> listener,
                        ListenOptions options = {}) {
        detail::Element& element = m_core->build(detail::idOf(provider));
        auto node =
            std::make_unique<detail::ListenNode<T>>(std::move(listener), options.tellsPrevious);
        auto& added = *node;
        Subscription subscription(m_core, m_core->subscribe(element, std::move(node)));
        if (options.fireImmediately) {
            added.fireNow();
        }
        return subscription;
    }

    // Disposes the provider now, and every provider that watches it; each is built again on its
    // next read, at once when it has listeners. Nothing happens when it is not built.
    template <typename T>
    void invalidate(const ProviderTarget<T>& provider) {
        m_core->invalidate(detail::idOf(provider));
    }

    // Disposes every provider, newest first (dispose callbacks, then the values); reads throw
    // DisposedContainerError afterwards. Call it from outside any provider's code.
    void dispose();
    bool isDisposed() const;

private:
    friend class ProviderRef;

    template <typename T>
    static detail::TypedBox<T>& box(detail::Element& element) {
        return static_cast<detail::TypedBox<T>&>(*element.value);
    }

    std::shared_ptr<detail::ContainerCore> m_core;
};

} // namespace varnette::state
