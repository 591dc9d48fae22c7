/*
 * Converts doubles to integers after testing that the cast is defined. The whole-number and
 * truncating families both end in wholeChecked, the latter after cutting the fraction, and the
 * throwing functions wrap the optional ones and turn an empty result into a TypeError.
 */
#include "platform/json/checked_number.h"

#include "platform/json/double_text.h"
#include "platform/json/json_errors.h"

#include <cmath>
#include <limits>

namespace varnette::json {

namespace {

// True when `whole` (already an integer value) lies in the range of T. The bounds are powers
// of two, exact as doubles, so the comparisons themselves cannot round.
template <typename T>
bool fitsIn(double whole) {
    // digits leaves out the sign bit: qint64 has 63, giving [-2^63, 2^63), and quint32 has 32,
    // giving [0, 2^32). Comparing with the maximum qint64 instead would round it up to 2^63 and
    // admit that value.
    constexpr int bits = std::numeric_limits<T>::digits;
    const double upperExclusive = std::ldexp(1.0, bits);
    const double lower = std::numeric_limits<T>::is_signed ? -upperExclusive : 0.0;
    return whole >= lower && whole < upperExclusive;
}

template <typename T>
std::optional<T> wholeChecked(double value) {
    if (!std::isfinite(value) || std::trunc(value) != value || !fitsIn<T>(value)) {
        return std::nullopt;
    }
    return static_cast<T>(value);
}

template <typename T>
std::optional<T> truncatedChecked(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // Cutting comes before the range test, so -0.5 becomes -0.0 and passes as 0 for quint32, and
    // 2147483647.9 still fits an int.
    return wholeChecked<T>(std::trunc(value));
}

} // namespace

std::optional<qint64> toInt64Checked(double value) {
    return wholeChecked<qint64>(value);
}
std::optional<int> toIntChecked(double value) {
    return wholeChecked<int>(value);
}
std::optional<quint32> toUint32Checked(double value) {
    return wholeChecked<quint32>(value);
}

std::optional<qint64> truncateToInt64Checked(double value) {
    return truncatedChecked<qint64>(value);
}
std::optional<int> truncateToIntChecked(double value) {
    return truncatedChecked<int>(value);
}
std::optional<quint32> truncateToUint32Checked(double value) {
    return truncatedChecked<quint32>(value);
}

qint64 toInt64OrThrow(double value) {
    // Tests whether a result is present, not its value, so 0 is returned normally.
    if (const auto whole = toInt64Checked(value)) {
        return *whole;
    }
    throw TypeError(QStringLiteral("Expected a whole number in the 64-bit integer range, got %1.")
                        .arg(formatDoubleShortest(value)));
}

qint64 truncateToInt64OrThrow(double value) {
    if (const auto whole = truncateToInt64Checked(value)) {
        return *whole;
    }
    throw TypeError(QStringLiteral("Expected a finite number in the 64-bit integer range, got %1.")
                        .arg(formatDoubleShortest(value)));
}

} // namespace varnette::json
