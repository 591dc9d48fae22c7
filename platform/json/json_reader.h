#pragma once

#include "platform/json/json_value.h"

#include <QByteArrayView>
#include <QStringView>

namespace varnette::json {

// Strict RFC 8259 reader: any value at the top, whitespace around it, nothing else (no
// comments, trailing commas, single quotes, byte-order mark, NaN or leading zeros), strings
// in valid UTF-8. A number without fraction or exponent that fits int64 becomes an integer,
// any other number a double (one too large for a double is refused, one too small becomes
// zero). A repeated key keeps the position of its first occurrence and the value of its
// last. Nesting deeper than 1024 levels is refused rather than exhausting the stack.
// Throws FormatError naming the line and column (in bytes, from 1) of the fault.
Value parse(QByteArrayView utf8);
Value parse(QStringView text);

} // namespace varnette::json
