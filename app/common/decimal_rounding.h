#pragma once

#include <QString>

namespace varnette::app {

// `value` with exactly `decimals` digits after the point, a half rounded away from zero,
// decided on the exact value of the double: 1.25 gives "1.3" (printf would give "1.2"),
// while 0.15, stored as 0.1499999..., gives "0.1".
QString formatHalfAwayFromZero(double value, int decimals);

} // namespace varnette::app
