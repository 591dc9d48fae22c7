#pragma once

#include <QByteArray>
#include <optional>
#include <variant>

namespace varnette::fakes {

// Inclusive byte positions of one range.
struct ByteRange {
    qsizetype first = 0;
    qsizetype last = 0;

    bool operator==(const ByteRange&) const = default;
};

struct UnsatisfiableRange {
    bool operator==(const UnsatisfiableRange&) const = default;
};

// One "bytes=first-last", "bytes=first-" or "bytes=-suffix" against a body of `size` bytes.
// No value means the header is to be ignored (absent, malformed, or several ranges), and
// the whole body is sent.
std::optional<std::variant<ByteRange, UnsatisfiableRange>>
parseByteRange(const std::optional<QByteArray>& header, qsizetype size);

} // namespace varnette::fakes
