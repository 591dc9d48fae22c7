/*
 * Builds provider values on demand, links each one to the providers it watches, and takes values
 * down when they are invalidated, left without followers or the container is disposed. A build
 * attaches the waiting followers to the new value; an invalidation tears down the provider and its
 * built dependents, then rebuilds those whose listeners want a value. Teardown only sets the old
 * value aside: it is destroyed by housekeeping on a later event loop turn, or by dispose(). A
 * shared busy count holds housekeeping back while calls that keep raw Element pointers are
 * running.
 */
#include "platform/state/container_core.h"

#include "platform/state/provider_errors.h"
#include "platform/state/provider_ref.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <algorithm>
#include <exception>
#include <unordered_set>

namespace varnette::state::detail {

Q_LOGGING_CATEGORY(lcState, "varnette.state")

namespace {

// An exception_ptr can only be inspected by throwing it again, so it is rethrown and caught here.
void logFailure(const char* what, const QString& provider, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCWarning(lcState).noquote() << what << provider << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcState).noquote() << what << provider << "failed with a non-standard exception";
    }
}

void eraseOne(std::vector<Element*>& list, Element* element) {
    list.erase(std::remove(list.begin(), list.end(), element), list.end());
}

} // namespace

// Marks the core as inside one of its own calls: callbacks may run nested event loops, and
// housekeeping must not free elements that a call still points at.
class ContainerCore::BusyScope {
public:
    explicit BusyScope(ContainerCore& core)
        : m_core(core) {
        ++m_core.m_busy;
    }
    ~BusyScope() {
        // Scopes nest: invalidate() calling build() counts 1, 2, 1, 0, and only the step to 0
        // passes on the housekeeping asked for meanwhile.
        if (--m_core.m_busy == 0 && m_core.m_housekeepingWanted) {
            m_core.scheduleHousekeeping();
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ContainerCore& m_core;
};

ContainerCore::ContainerCore(ProviderContainer& owner,
                             const std::vector<ProviderOverride>& overrides)
    : m_owner(owner) {
    for (const auto& override : overrides) {
        // When a definition is overridden twice, the later override wins.
        m_overrides.insert_or_assign(override.definition, override.factory);
    }
}

ContainerCore::~ContainerCore() {
    dispose();
}

// Elements are allocated one by one, so pointers to them survive a rehash of the map.
Element& ContainerCore::elementFor(const ElementId& id) {
    auto it = m_elements.find(id);
    if (it == m_elements.end()) {
        auto element = std::make_unique<Element>();
        element->id = id;
        it = m_elements.emplace(id, std::move(element)).first;
    }
    return *it->second;
}

const ErasedFactory& ContainerCore::factoryFor(const Element& element) const {
    const auto it = m_overrides.find(element.id.definition);
    return it != m_overrides.end() ? it->second : element.id.definition->factory();
}

QString ContainerCore::cycleText(const Element& element) const {
    QStringList names;
    // The text starts where the cycle does: with A, B, C on the stack and B read again, it is "B
    // -> C -> B".
    auto it = std::find(m_buildStack.begin(), m_buildStack.end(), &element);
    for (; it != m_buildStack.end(); ++it) {
        names << (*it)->name();
    }
    names << element.name();
    return names.join(QStringLiteral(" -> "));
}

Element& ContainerCore::build(const ElementId& id) {
    if (m_disposed) {
        throw DisposedContainerError(QStringLiteral("%1 was read after its container was disposed")
                                         .arg(id.definition->name()));
    }
    // Taken before the lookup, since housekeeping would erase an element that is neither built,
    // building nor followed.
    BusyScope busy(*this);
    Element& element = elementFor(id);
    if (element.isBuilt()) {
        return element;
    }
    if (element.building) {
        throw CircularDependencyError(
            QStringLiteral("%1 depends on itself: %2").arg(element.name(), cycleText(element)));
    }

    // A read of this same element from inside its factory finds the flag and throws instead of
    // recursing.
    element.building = true;
    m_buildStack.push_back(&element);
    std::unique_ptr<ValueBox> value;
    try {
        ProviderRef ref(m_owner, *this, element);
        value = factoryFor(element)(ref, element.id.key);
    } catch (...) {
        // A failed build leaves nothing behind; the next read tries again.
        m_buildStack.pop_back();
        element.building = false;
        // Whatever was registered before the throw is undone, or the watched providers would keep
        // a dependent that has no value.
        runDisposeCallbacks(element);
        dropDependencies(element);
        considerDisposal(element);
        throw;
    }
    m_buildStack.pop_back();
    element.building = false;
    element.value = std::move(value);
    // Numbered after the factory returns, so providers built inside it come first: if A's factory
    // builds B, B gets 1 and A gets 2. invalidate() and dispose() sort by this.
    element.serial = ++m_nextSerial;

    std::vector<quint64> followerIds;
    for (const auto& [followerId, node] : element.followers) {
        followerIds.push_back(followerId);
    }
    // Followers that outlived an earlier teardown are attached here. attach() may run a listener
    // that ends subscriptions, so the ids are copied first and each is looked up again.
    for (const quint64 followerId : followerIds) {
        const auto it = element.followers.find(followerId);
        if (it != element.followers.end() && element.isBuilt()) {
            it->second->attach(*element.value);
        }
    }
    // Callers expect a built element, so they get an exception rather than one with a null value.
    if (!element.isBuilt()) {
        throw ProviderError(
            QStringLiteral("%1 was disposed by its own listener while it was being built")
                .arg(element.name()));
    }
    considerDisposal(element);
    return element;
}

void ContainerCore::addDependency(Element& dependent, Element& dependency) {
    // A repeated watch adds nothing. Both lists change together, so checking one side is enough.
    if (std::find(dependent.dependencies.begin(), dependent.dependencies.end(), &dependency) ==
        dependent.dependencies.end()) {
        dependent.dependencies.push_back(&dependency);
        dependency.dependents.push_back(&dependent);
    }
}

quint64 ContainerCore::subscribe(Element& element, std::unique_ptr<FollowerNode> node) {
    const quint64 id = ++m_nextSubscription;
    FollowerNode& added = *node;
    element.followers.emplace(id, std::move(node));
    m_subscriptions.emplace(id, &element);
    // An unbuilt element is left as it is; build() attaches the node later.
    if (element.isBuilt()) {
        added.attach(*element.value);
    }
    return id;
}

void ContainerCore::adoptSubscription(Element& owner, quint64 subscription) {
    owner.ownedSubscriptions.push_back(subscription);
}

void ContainerCore::unsubscribe(quint64 subscription) {
    const auto it = m_subscriptions.find(subscription);
    // An unknown or already ended id is ignored, which also covers ids that outlive dispose().
    if (it == m_subscriptions.end()) {
        return;
    }
    Element& element = *it->second;
    m_subscriptions.erase(it);
    // Extracting the node first makes the element count as unfollowed by it, while the node stays
    // alive through detach().
    auto node = element.followers.extract(subscription);
    if (!node.empty()) {
        node.mapped()->detach();
    }
    considerDisposal(element);
}

void ContainerCore::invalidate(const ElementId& id) {
    if (m_disposed) {
        return;
    }
    const auto found = m_elements.find(id);
    if (found == m_elements.end() || !found->second->isBuilt()) {
        return;
    }
    BusyScope busy(*this);

    // The provider and every provider that watches it, directly or not, oldest first: a
    // provider is always created after the ones it watches.
    std::vector<Element*> affected{found->second.get()};
    // Keeps a provider reached by two paths from being listed twice: if B and C watch A and D
    // watches both, D is added once.
    std::unordered_set<Element*> seen{found->second.get()};
    for (std::size_t i = 0; i < affected.size(); ++i) {
        for (Element* dependent : affected[i]->dependents) {
            if (dependent->isBuilt() && seen.insert(dependent).second) {
                affected.push_back(dependent);
            }
        }
    }
    std::sort(affected.begin(), affected.end(),
              [](const Element* a, const Element* b) { return a->serial < b->serial; });

    // Newest first, so watchers go before what they watch. A dispose callback may already have
    // torn down another element, hence the check.
    for (auto it = affected.rbegin(); it != affected.rend(); ++it) {
        if ((*it)->isBuilt()) {
            teardown(**it);
        }
    }

    for (Element* element : affected) {
        std::vector<quint64> followerIds;
        bool wantsValue = false;
        for (const auto& [followerId, node] : element->followers) {
            followerIds.push_back(followerId);
            wantsValue = wantsValue || node->wantsValue();
        }
        // Without a follower that wants the value, the rebuild waits for the next read. The
        // element may also be built again already, by a read from another factory or listener.
        if (wantsValue && !element->isBuilt()) {
            try {
                build(element->id);
            } catch (...) {
                // The listeners hear of the next successful build; a read rethrows meanwhile.
                logFailure("rebuilding", element->name(), std::current_exception());
            }
        }
        for (const quint64 followerId : followerIds) {
            const auto it = element->followers.find(followerId);
            if (it != element->followers.end()) {
                it->second->invalidated();
            }
        }
    }
}

void ContainerCore::teardown(Element& element) {
    // The value stays readable while its dispose callbacks run.
    runDisposeCallbacks(element);
    // Nodes are detached but stay in the map, so the next build() can attach them to the new
    // value.
    for (auto& [followerId, node] : element.followers) {
        node->detach();
    }
    std::unique_ptr<ValueBox> value = std::move(element.value);
    value->retire();
    // Destroyed at housekeeping, not here: the teardown may have been started from inside
    // the value's own code (a controller's signal, a callback it runs).
    m_released.push_back(std::move(value));
    dropDependencies(element);
    scheduleHousekeeping();
}

void ContainerCore::runDisposeCallbacks(Element& element) {
    // The list is emptied before the callbacks run, so none runs twice. The last registered runs
    // first, and one that throws does not stop the rest.
    auto callbacks = std::exchange(element.disposeCallbacks, {});
    for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            logFailure("a dispose callback of", element.name(), std::current_exception());
        }
    }
}

void ContainerCore::dropDependencies(Element& element) {
    // Both lists are emptied before they are walked, as ending a subscription can lead back into
    // the core.
    for (const quint64 subscription : std::exchange(element.ownedSubscriptions, {})) {
        unsubscribe(subscription);
    }
    for (Element* dependency : std::exchange(element.dependencies, {})) {
        eraseOne(dependency->dependents, &element);
        considerDisposal(*dependency);
    }
}

void ContainerCore::considerDisposal(Element& element) {
    if (m_disposed || element.id.definition->lifetime() != Lifetime::AutoDispose ||
        !element.isBuilt() || element.isFollowed()) {
        return;
    }
    // This only nominates: the element may gain a follower before housekeeping, which checks
    // again. One listed twice is skipped the second time, being unbuilt by then.
    m_disposalCandidates.push_back(&element);
    scheduleHousekeeping();
}

void ContainerCore::scheduleHousekeeping() {
    if (m_busy > 0) {
        m_housekeepingWanted = true;
        return;
    }
    m_housekeepingWanted = false;
    if (m_housekeepingScheduled || m_disposed) {
        return;
    }
    m_housekeepingScheduled = true;
    // At most one call is queued at a time. With m_context as its receiver, Qt drops the call if
    // the core is destroyed first.
    QMetaObject::invokeMethod(
        &m_context, [this] { housekeep(); }, Qt::QueuedConnection);
}

// Runs on a later turn of the event loop, so that a provider read with nothing following it
// is still there for the caller, and a follower that is replaced within one turn keeps it.
void ContainerCore::housekeep() {
    m_housekeepingScheduled = false;
    if (m_disposed) {
        return;
    }
    // A callback running a nested event loop can bring control here in the middle of a call; the
    // outermost BusyScope then schedules another run.
    if (m_busy > 0) {
        m_housekeepingWanted = true;
        return;
    }
    {
        BusyScope busy(*this);
        // A destroyed value may end a Subscription it held, which asks for more disposals:
        // the next pass does them.
        while (!m_disposalCandidates.empty() || !m_released.empty()) {
            while (!m_disposalCandidates.empty()) {
                // A teardown releases what the element watched, which joins the next round.
                for (Element* element : std::exchange(m_disposalCandidates, {})) {
                    if (element->id.definition->lifetime() == Lifetime::AutoDispose &&
                        element->isBuilt() && !element->isFollowed()) {
                        teardown(*element);
                    }
                }
            }
            for (auto& value : std::exchange(m_released, {})) {
                value.reset();
            }
        }
        // Everything asked for while housekeeping ran has just been done.
        m_housekeepingWanted = false;
    }
    // The candidate list is empty by now, so it holds no pointer to an erased element. Unbuilt
    // elements that still have followers stay for the next build.
    std::erase_if(m_elements, [](const auto& entry) {
        const Element& element = *entry.second;
        return !element.isBuilt() && !element.building && !element.isFollowed();
    });
}

void ContainerCore::dispose() {
    if (m_disposed) {
        return;
    }
    BusyScope busy(*this);
    // Set before the teardowns, so a dispose callback that needs a provider built gets
    // DisposedContainerError and no housekeeping is queued.
    m_disposed = true;
    std::vector<Element*> built;
    for (const auto& [id, element] : m_elements) {
        if (element->isBuilt()) {
            built.push_back(element.get());
        }
    }
    std::sort(built.begin(), built.end(),
              [](const Element* a, const Element* b) { return a->serial > b->serial; });
    for (Element* element : built) {
        if (element->isBuilt()) {
            teardown(*element);
        }
    }
    m_disposalCandidates.clear();
    // Values are destroyed while the maps still stand, because one that ends a Subscription it
    // held looks up its id and element there.
    for (auto& value : std::exchange(m_released, {})) {
        value.reset();
    }
    m_subscriptions.clear();
    m_elements.clear();
}

} // namespace varnette::state::detail
