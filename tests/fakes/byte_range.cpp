/*
 * Turns a Range header and a body size into inclusive positions, an unsatisfiable marker or no
 * value. The syntax is judged before the size, so a malformed header is ignored even for an empty
 * body.
 */
#include "tests/fakes/byte_range.h"

namespace varnette::fakes {

namespace {

// Digits are checked by hand because toLongLong would also accept a sign. A number too large for
// 64 bits gives no value either.
std::optional<qsizetype> number(const QByteArray& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    const auto value = text.toLongLong(&ok);
    return ok ? std::optional<qsizetype>(value) : std::nullopt;
}

} // namespace

std::optional<std::variant<ByteRange, UnsatisfiableRange>>
parseByteRange(const std::optional<QByteArray>& header, qsizetype size) {
    if (!header) {
        return std::nullopt;
    }
    const auto value = header->trimmed();
    if (!value.startsWith("bytes=") || value.contains(',')) {
        return std::nullopt;
    }
    const auto range = value.mid(6).trimmed();
    const auto dash = range.indexOf('-');
    if (dash < 0) {
        return std::nullopt;
    }
    const auto firstText = range.left(dash).trimmed();
    const auto lastText = range.mid(dash + 1).trimmed();
    if (firstText.isEmpty()) {
        const auto suffix = number(lastText);
        if (!suffix) {
            return std::nullopt;
        }
        if (*suffix == 0 || size == 0) {
            return UnsatisfiableRange{};
        }
        // For a size of 10, "-4" gives 6 to 9 and "-20" gives 0 to 9.
        return ByteRange{std::max<qsizetype>(0, size - *suffix), size - 1};
    }
    const auto first = number(firstText);
    const auto last = lastText.isEmpty() ? std::optional<qsizetype>(size - 1) : number(lastText);
    // An open end on an empty body makes last -1, so the order is checked only for an end that was
    // sent.
    if (!first || !last || (!lastText.isEmpty() && *last < *first)) {
        return std::nullopt;
    }
    if (*first >= size) {
        return UnsatisfiableRange{};
    }
    return ByteRange{*first, std::min(*last, size - 1)};
}

} // namespace varnette::fakes
