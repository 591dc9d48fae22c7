#pragma once

// Small helpers that the records' text forms and hashes share.

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace varnette::app {

// A record's text form writes an absent field as "null".
inline QString orNull(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("null"));
}

template <typename Integer>
QString orNull(const std::optional<Integer>& number) {
    return number ? QString::number(*number) : QStringLiteral("null");
}

// Folds an optional field into a hash, an absent field hashing apart from any present one.
template <typename T>
size_t hashOptional(const std::optional<T>& value, size_t seed) {
    return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}

} // namespace varnette::app
