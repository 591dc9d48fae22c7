#pragma once

#include "platform/state/controller.h"

#include <QObject>
#include <concepts>
#include <memory>
#include <type_traits>

namespace varnette::state {

// A provider of an object (a controller, a repository, anything not copyable) owns it: its
// factory returns a std::unique_ptr<T> and read gives a reference, valid until the provider is
// disposed or rebuilt. A provider of a value (a copyable record, a number, a pointer the
// container does not own) stores it: its factory returns a T and read gives a copy.
template <typename T>
concept ObjectProvided = std::derived_from<T, QObject> || !std::copy_constructible<T>;

// What a factory returns for a provider of T.
template <typename T>
using Made = std::conditional_t<ObjectProvided<T>, std::unique_ptr<T>, T>;

// What read and watch give for a provider of T.
template <typename T>
using ReadResult = std::conditional_t<ObjectProvided<T>, T&, T>;

// A controller with a typed state (Controller<S> or a subclass of it).
template <typename T>
concept StatefulController = std::derived_from<T, ControllerBase> && requires(const T& controller) {
    typename T::State;
    { controller.state() } -> std::convertible_to<const typename T::State&>;
};

// What a listener of a provider of T is told about: a controller's state, or the value itself.
template <typename T>
concept Listenable = StatefulController<T> ||(!ObjectProvided<T> && std::equality_comparable<T>);

namespace detail {

template <typename T>
struct StateOfImpl {
    using type = T;
};

template <StatefulController T>
struct StateOfImpl<T> {
    using type = typename T::State;
};

} // namespace detail

template <typename T>
using StateOf = typename detail::StateOfImpl<T>::type;

namespace detail {

struct ControllerAccess {
    static void endLife(ControllerBase& controller) { controller.m_liveness.end(); }
};

// A built provider's value, owned by the container.
class ValueBox {
public:
    virtual ~ValueBox() = default;
    // Called when the provider is disposed; the value itself is destroyed a little later.
    virtual void retire() {}
};

template <typename T>
class TypedBox final : public ValueBox {
public:
    explicit TypedBox(Made<T> made)
        : m_made(std::move(made)) {}

    ReadResult<T> get() {
        if constexpr (ObjectProvided<T>) {
            return *m_made;
        } else {
            return m_made;
        }
    }

    StateOf<T> currentState() const requires Listenable<T> {
        if constexpr (StatefulController<T>) {
            return m_made->state();
        } else {
            return m_made;
        }
    }

    // The object whose stateChanged a listener follows, for controllers.
    ControllerBase* controller() {
        if constexpr (std::derived_from<T, ControllerBase>) {
            return m_made.get();
        } else {
            return nullptr;
        }
    }

    void retire() override {
        if constexpr (std::derived_from<T, ControllerBase>) {
            ControllerAccess::endLife(*m_made);
        }
    }

private:
    Made<T> m_made;
};

} // namespace detail
} // namespace varnette::state
