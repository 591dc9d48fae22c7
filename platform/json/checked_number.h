#pragma once

#include <QtGlobal>
#include <optional>

namespace varnette::json {

// Casting a double that is NaN, infinite or out of range to an integer is undefined
// behaviour in C++; these conversions check first and answer nothing instead.

// Whole values only: 1.5 gives nothing, -0.0 gives 0.
std::optional<qint64> toInt64Checked(double value);
std::optional<int> toIntChecked(double value);
std::optional<quint32> toUint32Checked(double value);

// Cut toward zero, when the cut value is in range: -1.5 gives -1.
std::optional<qint64> truncateToInt64Checked(double value);
std::optional<int> truncateToIntChecked(double value);
std::optional<quint32> truncateToUint32Checked(double value);

// The same, throwing TypeError with the value in the message.
qint64 toInt64OrThrow(double value);
qint64 truncateToInt64OrThrow(double value);

} // namespace varnette::json
