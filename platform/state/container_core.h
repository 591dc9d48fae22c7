#pragma once

#include "platform/state/provider.h"

#include <QObject>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace varnette::state {

class ProviderContainer;

namespace detail {

// One way of following a provider: a watcher or a listener.
class FollowerNode {
public:
    virtual ~FollowerNode() = default;
    // The provider was built (again): follow the new value.
    virtual void attach(ValueBox&) {}
    // The value is going away.
    virtual void detach() {}
    // The provider was disposed by an invalidation; the next read builds it again.
    virtual void invalidated() {}
    // A listener must be told the next value, so its provider is rebuilt at once.
    virtual bool wantsValue() const { return false; }
};

struct ElementId {
    const ProviderDefinition* definition = nullptr;
    AnyKey key;
    friend bool operator==(const ElementId&, const ElementId&) = default;
};

struct ElementIdHash {
    size_t operator()(const ElementId& id) const {
        return qHashMulti(0, static_cast<const void*>(id.definition), id.key.hash());
    }
};

template <typename T>
ElementId idOf(const ProviderTarget<T>& target) {
    return {&target.definition(), target.key()};
}

// The state of one provider (or one key of a family) in one container.
struct Element {
    ElementId id;
    std::unique_ptr<ValueBox> value; // set while built
    bool building = false;
    quint64 serial = 0;                 // order of creation
    std::vector<Element*> dependencies; // the providers this one watches
    std::vector<Element*> dependents;   // the providers that watch this one
    std::vector<std::function<void()>> disposeCallbacks;
    std::vector<quint64> ownedSubscriptions; // its own listeners of other providers
    std::map<quint64, std::unique_ptr<FollowerNode>> followers; // in the order they came

    const QString& name() const { return id.definition->name(); }
    bool isBuilt() const { return value != nullptr; }
    bool isFollowed() const { return !followers.empty() || !dependents.empty(); }
};

// The untyped machinery of a ProviderContainer. Element pointers stay valid until
// housekeeping, which never runs while the core is inside one of its own calls.
class ContainerCore {
public:
    ContainerCore(ProviderContainer& owner, const std::vector<ProviderOverride>& overrides);
    ~ContainerCore();
    ContainerCore(const ContainerCore&) = delete;
    ContainerCore& operator=(const ContainerCore&) = delete;

    // The element, built; throws what its factory threw, CircularDependencyError or
    // DisposedContainerError.
    Element& build(const ElementId& id);
    void addDependency(Element& dependent, Element& dependency);
    quint64 subscribe(Element& element, std::unique_ptr<FollowerNode> node);
    void adoptSubscription(Element& owner, quint64 subscription);
    void unsubscribe(quint64 subscription);
    void invalidate(const ElementId& id);
    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    class BusyScope;

    Element& elementFor(const ElementId& id);
    const ErasedFactory& factoryFor(const Element& element) const;
    QString cycleText(const Element& element) const;
    void teardown(Element& element);
    void runDisposeCallbacks(Element& element);
    void dropDependencies(Element& element);
    void considerDisposal(Element& element);
    void scheduleHousekeeping();
    void housekeep();

    ProviderContainer& m_owner;
    std::unordered_map<const ProviderDefinition*, ErasedFactory> m_overrides;
    std::unordered_map<ElementId, std::unique_ptr<Element>, ElementIdHash> m_elements;
    std::unordered_map<quint64, Element*> m_subscriptions;
    std::vector<Element*> m_buildStack;
    std::vector<Element*> m_disposalCandidates;
    std::vector<std::unique_ptr<ValueBox>> m_released; // disposed, destroyed at housekeeping
    QObject m_context;                                 // target of the queued housekeeping call
    quint64 m_nextSerial = 0;
    quint64 m_nextSubscription = 0;
    int m_busy = 0;
    bool m_housekeepingScheduled = false;
    bool m_housekeepingWanted = false;
    bool m_disposed = false;
};

} // namespace detail
} // namespace varnette::state
