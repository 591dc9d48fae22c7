#pragma once

#include <QString>

namespace varnette::json {

// The shortest decimal text that reads back as the same double, in the form that stored
// settings and JSON files use:
// - plain notation while the decimal exponent is in [-6, 21), whole numbers with ".0":
//   1 -> "1.0", 0.3 -> "0.3", 1e-6 -> "0.000001", 1e20 -> "100000000000000000000.0";
// - otherwise scientific with a signed exponent: 1e21 -> "1e+21", 1.5e-7 -> "1.5e-7";
// - "-0.0" for negative zero; "NaN", "Infinity", "-Infinity" for the non-finite values.
QString formatDoubleShortest(double value);

} // namespace varnette::json
