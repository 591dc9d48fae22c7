#pragma once

#include <QtGlobal>

namespace varnette::time {

// Division that rounds toward negative infinity, so instants before the epoch fall into the
// earlier day or millisecond (C++ '/' rounds toward zero). Neither can overflow.
constexpr qint64 floorDiv(qint64 value, qint64 divisor) {
    const qint64 quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

// The matching remainder, in [0, divisor).
constexpr qint64 floorMod(qint64 value, qint64 divisor) {
    const qint64 remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

} // namespace varnette::time
