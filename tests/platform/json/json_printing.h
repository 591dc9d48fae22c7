#pragma once

#include "platform/json/json_value.h"
#include "platform/json/json_writer.h"
#include "tests/support/qt_printers.h"

#include <ostream>

namespace varnette::json {

// Failure messages show values as compact JSON instead of raw bytes.
inline void PrintTo(const Value& value, std::ostream* out) {
    try {
        *out << writeCompact(value).toStdString();
    } catch (const std::exception& error) {
        *out << "<unwritable: " << error.what() << ">";
    }
}

} // namespace varnette::json
