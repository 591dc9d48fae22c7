#pragma once

#include "platform/state/container_core.h"

#include <QObject>
#include <functional>
#include <optional>
#include <utility>

namespace varnette::state {

// Told (previous, next) when the state of a controller provider, or the value of a value
// provider, changes. `previous` is absent only on the first call of a listener that asked to be
// called at once.
template <typename T>
using Listener =
    std::function<void(const std::optional<StateOf<T>>& previous, const StateOf<T>& next)>;

struct ListenOptions {
    // Call the listener at once with (absent, current state).
    bool fireImmediately = false;
    // False: `previous` is always absent and the listener keeps no copy of a controller's
    // state, so that the controller's next in-place edit of a large state finds it unshared.
    // Each state change is then told, and the state after a rebuild even when it is equal.
    bool tellsPrevious = true;
};

namespace detail {

class WatchNode final : public FollowerNode {
public:
    explicit WatchNode(std::function<void()> onInvalidated)
        : m_onInvalidated(std::move(onInvalidated)) {}

    void invalidated() override {
        if (m_onInvalidated) {
            // A copy: the callback may end this very subscription.
            auto callback = m_onInvalidated;
            callback();
        }
    }

private:
    std::function<void()> m_onInvalidated;
};

// Keeps the state it last told its listener of, so every call is (what the listener saw
// before, what there is now). That covers the state changes of one controller and the change
// from a disposed instance to its rebuilt successor alike, and each call's `previous` is the
// last call's `next`, even when another listener changes the state from inside its call.
template <Listenable T>
class ListenNode final : public FollowerNode {
public:
    using State = StateOf<T>;

    explicit ListenNode(Listener<T> listener, bool tellsPrevious = true)
        : m_listener(std::move(listener))
        , m_tellsPrevious(tellsPrevious || !StatefulController<T>) {}
    ~ListenNode() override { QObject::disconnect(m_connection); }

    void attach(ValueBox& value) override {
        auto& typed = static_cast<TypedBox<T>&>(value);
        if constexpr (StatefulController<T>) {
            if (!m_tellsPrevious) {
                attachUnkept(typed);
                return;
            }
            ControllerBase* controller = typed.controller();
            m_connection = QObject::connect(controller, &ControllerBase::stateChanged, controller,
                                            [this, &typed] { deliver(typed.currentState()); });
        }
        deliver(typed.currentState());
    }

    void detach() override {
        QObject::disconnect(m_connection);
        m_connection = {};
    }

    bool wantsValue() const override { return true; }

    void fireNow() {
        if (m_seen) {
            auto listener = m_listener;
            listener(std::nullopt, *m_seen);
        } else if constexpr (StatefulController<T>) {
            if (m_controller) {
                tellUnkept();
            }
        }
    }

private:
    // Tells the controller's own state by reference, keeping no copy.
    void attachUnkept(TypedBox<T>& typed) {
        const bool rebuilt = m_controller != nullptr;
        m_controller = &static_cast<const T&>(typed.get());
        m_connection = QObject::connect(m_controller, &ControllerBase::stateChanged, m_controller,
                                        [this] { tellUnkept(); });
        if (rebuilt) {
            tellUnkept();
        }
    }

    void tellUnkept() {
        // A copy: the listener may end this very subscription.
        auto listener = m_listener;
        listener(std::nullopt, m_controller->state());
    }

    void deliver(State next) {
        if (!m_seen) {
            m_seen = std::move(next);
            return;
        }
        if (*m_seen == next) {
            return;
        }
        std::optional<State> previous = std::exchange(m_seen, next);
        // A copy: the listener may end this very subscription.
        auto listener = m_listener;
        listener(previous, next);
    }

    Listener<T> m_listener;
    bool m_tellsPrevious;
    std::optional<State> m_seen;
    const T* m_controller = nullptr; // the one followed, without tellsPrevious
    QMetaObject::Connection m_connection;
};

} // namespace detail
} // namespace varnette::state
