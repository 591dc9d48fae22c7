/*
 * Turns a record's C++ type into readable text, falling back to the mangled name when demangling
 * fails.
 */
#include "app/core/storage/box_record.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace varnette::app {

QString demangledTypeName(const char* mangledName) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so its buffer must be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : mangledName);
}

QString BoxRecord::typeName() const {
    return demangledTypeName(m_holder->type().name());
}

} // namespace varnette::app
