#pragma once

// What every fuzz target shares: the input as bytes, and the rule that a reader may refuse
// its input only with a failure of its own kind (a std::exception); anything else, a crash
// or a sanitizer's report, is a finding.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace varnette::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

template <typename Read>
void refusalsAllowed(Read read) {
    try {
        read();
    } catch (const std::exception&) {
        // The reader said why it refused the input.
    }
}

} // namespace varnette::fuzz
