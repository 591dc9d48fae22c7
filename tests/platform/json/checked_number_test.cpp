/*
 * Checks the conversions from double to integer types at the edges of each range. One table runs
 * every value through the whole-number and truncating forms, where a refused value gives an empty
 * optional. A second test covers the forms that throw instead and the text of their error.
 */
#include "platform/json/checked_number.h"
#include "platform/json/json_errors.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace varnette::json;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// This is 2 to the power 63, one more than the largest qint64. That largest value has no exact
// double, so the upper bound has to be tested against this one.
constexpr double kTwo63 = 9223372036854775808.0;
constexpr qint64 kMin64 = std::numeric_limits<qint64>::min();
constexpr std::nullopt_t none = std::nullopt;

} // namespace

TEST(CheckedNumber, ConversionTable) {
    // The whole forms refuse any fraction, while the truncating forms cut toward zero and then
    // check the range. So -2147483648.5 has no whole value but truncates to the smallest int, and
    // -2147483649.0 fits no int either way. The smallest int is written as -2147483647 - 1 because
    // 2147483648 is not an int literal.
    const struct {
        double value;
        std::optional<qint64> whole64;
        std::optional<qint64> truncated64;
        std::optional<int> wholeInt;
        std::optional<int> truncatedInt;
        std::optional<quint32> wholeUint32;
    } cases[] = {
        {kNaN, none, none, none, none, none},
        {kInf, none, none, none, none, none},
        {-kInf, none, none, none, none, none},
        {kTwo63, none, none, none, none, none},
        {-kTwo63, kMin64, kMin64, none, none, none},
        {std::nextafter(kTwo63, 0.0), 9223372036854774784, 9223372036854774784, none, none, none},
        {1.5, none, 1, none, 1, none},
        {-1.5, none, -1, none, -1, none},
        {-0.0, 0, 0, 0, 0, 0u},
        {-0.5, none, 0, none, 0, none},
        {2147483647.0, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647u},
        {2147483648.0, 2147483648, 2147483648, none, none, 2147483648u},
        {-2147483648.0, -2147483648LL, -2147483648LL, -2147483647 - 1, -2147483647 - 1, none},
        {-2147483648.5, none, -2147483648LL, none, -2147483647 - 1, none},
        {-2147483649.0, -2147483649LL, -2147483649LL, none, none, none},
        {4294967295.0, 4294967295LL, 4294967295LL, none, none, 4294967295u},
        {4294967296.0, 4294967296LL, 4294967296LL, none, none, none},
        {-1.0, -1, -1, -1, -1, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toInt64Checked(c.value), c.whole64);
        EXPECT_EQ(truncateToInt64Checked(c.value), c.truncated64);
        EXPECT_EQ(toIntChecked(c.value), c.wholeInt);
        EXPECT_EQ(truncateToIntChecked(c.value), c.truncatedInt);
        EXPECT_EQ(toUint32Checked(c.value), c.wholeUint32);
    }
    // The fraction goes before the range is judged: 4294967295.9 still fits and -0.9 becomes 0,
    // but -1.0 is out of range.
    EXPECT_EQ(truncateToUint32Checked(4294967295.9), 4294967295u);
    EXPECT_EQ(truncateToUint32Checked(-0.9), 0u);
    EXPECT_EQ(truncateToUint32Checked(-1.0), none);
}

TEST(CheckedNumber, ThrowingFormsNameTheValue) {
    EXPECT_EQ(toInt64OrThrow(12.0), 12);
    EXPECT_EQ(truncateToInt64OrThrow(12.9), 12);
    // Caught by hand because the message is examined as well as the type.
    try {
        toInt64OrThrow(1.5);
        FAIL() << "no error";
    } catch (const TypeError& error) {
        EXPECT_TRUE(error.message().contains(u"1.5")) << error.what();
    }
    EXPECT_THROW(truncateToInt64OrThrow(kNaN), TypeError);
    EXPECT_THROW(truncateToInt64OrThrow(kTwo63), TypeError);
}
