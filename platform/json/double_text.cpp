#include "platform/json/double_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace varnette::json {

namespace {

// Below this decimal exponent and from the upper one on, the text switches to scientific form.
constexpr int kPlainExponentLow = -6;
constexpr int kPlainExponentHigh = 21;

struct ShortestDigits {
    std::string digits; // significant digits, no leading zeros ("0" for zero)
    int exponent = 0;   // decimal exponent of the first digit
};

// std::to_chars in scientific form gives the shortest round-trip digits ("1.5e-07").
ShortestDigits shortestDigits(double magnitude) {
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific);
    const std::string text(buffer.data(), written.ptr);
    const auto e = text.find('e');
    ShortestDigits result;
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            result.digits.push_back(text[i]);
        }
    }
    const char* exponentStart = text.data() + e + 1;
    if (*exponentStart == '+') {
        ++exponentStart;
    }
    std::from_chars(exponentStart, text.data() + text.size(), result.exponent);
    return result;
}

std::string plainForm(const ShortestDigits& shortest) {
    const std::string& digits = shortest.digits;
    const int length = int(digits.size());
    const int pointPosition = shortest.exponent + 1; // digits before the decimal point
    if (pointPosition <= 0) {
        return "0." + std::string(size_t(-pointPosition), '0') + digits;
    }
    if (pointPosition >= length) {
        return digits + std::string(size_t(pointPosition - length), '0') + ".0";
    }
    return digits.substr(0, size_t(pointPosition)) + "." + digits.substr(size_t(pointPosition));
}

std::string scientificForm(const ShortestDigits& shortest) {
    std::string text(1, shortest.digits.front());
    if (shortest.digits.size() > 1) {
        // Appended in two steps: g++ 12 warns falsely (-Wrestrict) on "." + a temporary.
        text += '.';
        text.append(shortest.digits, 1);
    }
    text += shortest.exponent < 0 ? "e-" : "e+";
    text += std::to_string(std::abs(shortest.exponent));
    return text;
}

} // namespace

QString formatDoubleShortest(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    }
    const ShortestDigits shortest = shortestDigits(std::fabs(value));
    const bool plain =
        shortest.exponent >= kPlainExponentLow && shortest.exponent < kPlainExponentHigh;
    std::string text = std::signbit(value) ? "-" : "";
    text += plain ? plainForm(shortest) : scientificForm(shortest);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace varnette::json
