#include "app/common/decimal_rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace varnette::app {

namespace {

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

QString formatHalfAwayFromZero(double value, int decimals) {
    decimals = std::max(decimals, 0);
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    int exponent = 0;
    std::frexp(value, &exponent);
    // A double is m * 2^(exponent - 53) with an integer m, so this many decimals write it
    // exactly and no rounding happens before ours.
    const int exactDecimals = std::max(decimals + 1, 53 - exponent);
    std::string text(static_cast<std::size_t>(exactDecimals) + 320, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                      std::chars_format::fixed, exactDecimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));

    const std::size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, decimals);
    if (text[point + 1 + decimals] >= '5') {
        incrementDigits(digits);
    }
    std::string out = std::signbit(value) ? "-" : "";
    out += digits.substr(0, digits.size() - decimals);
    if (decimals > 0) {
        out += '.';
        out += digits.substr(digits.size() - decimals);
    }
    return QString::fromStdString(out);
}

} // namespace varnette::app
