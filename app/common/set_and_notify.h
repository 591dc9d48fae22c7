#pragma once

#include <QObject>
#include <utility>

namespace varnette::app {

// Sets `field` to `value` and emits the owner's `signal`, only when the value differs; true
// when it did. Properties that share one signal go together as std::tie(a, b) with
// std::tuple(newA, newB), so the signal is emitted once for the group.
template <typename Owner, typename Field, typename Value, typename Signal>
bool setAndNotify(Owner* owner, Field&& field, Value&& value, Signal signal) {
    if (field == value) {
        return false;
    }
    std::forward<Field>(field) = std::forward<Value>(value);
    Q_EMIT(owner->*signal)();
    return true;
}

} // namespace varnette::app
