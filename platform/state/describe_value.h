#pragma once

#include <QDebug>
#include <QString>
#include <concepts>
#include <optional>
#include <type_traits>

namespace varnette::state::detail {

// The text form of a value inside another record's toString(): the value's own toString()
// when it has one, else its QDebug form.
template <typename T>
QString describeValue(const T& value) {
    if constexpr (requires {
                      { value.toString() } -> std::convertible_to<QString>;
                  }) {
        return value.toString();
    } else if constexpr (std::is_same_v<T, QString>) {
        return u'"' + value + u'"';
    } else {
        QString text;
        QDebug(&text).nospace().noquote() << value;
        return text;
    }
}

template <typename T>
QString describeValue(const std::optional<T>& value) {
    return value ? describeValue(*value) : QStringLiteral("none");
}

} // namespace varnette::state::detail
