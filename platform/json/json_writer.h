#pragma once

#include "platform/json/json_value.h"

#include <QByteArray>

namespace varnette::json {

// JSON text in UTF-8 (RFC 8259). Members keep their order; strings escape only '"', '\',
// the control characters and lone surrogates, so other text stays readable UTF-8; integers
// are written as integers and doubles by formatDoubleShortest (1.0 stays "1.0"). NaN and
// the infinities have no JSON form and raise UnsupportedValueError.

// No whitespace at all.
QByteArray writeCompact(const Value& value);

// Two spaces per level, one member or element per line, ": " after a key, [] and {} for
// empty containers, no line break after the last bracket.
QByteArray writeIndented(const Value& value);

} // namespace varnette::json
