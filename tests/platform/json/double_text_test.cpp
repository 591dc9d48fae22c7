/*
 * Checks the shortest text form of a double, first against a table of exact texts and then by
 * reading random values back. The table fixes the notation, and the random test shows that no
 * precision is lost.
 */
#include "platform/json/double_text.h"

#include <QRandomGenerator>
#include <bit>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace varnette::json;

TEST(FormatDoubleShortest, Table) {
    // Plain digits are used from 1e-6 up to just below 1e21, and an exponent outside that range.
    // Whole values keep ".0", so they still look like doubles. 9007199254740993.0 has no exact
    // double; the literal is already ...992 before the call.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {1.0, "1.0"},
        {0.5, "0.5"},
        {0.3, "0.3"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-2.5, "-2.5"},
        {123.456, "123.456"},
        {1e20, "100000000000000000000.0"},
        {1.2345678901234567e20, "123456789012345670000.0"},
        {1e21, "1e+21"},
        {-1.2345e21, "-1.2345e+21"},
        {1e-6, "0.000001"},
        {1.25e-6, "0.00000125"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {9007199254740993.0, "9007199254740992.0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDoubleShortest(c.value).toStdString(), c.expected);
    }
}

TEST(FormatDoubleShortest, ReadsBackToTheSameDouble) {
    // The fixed seed makes a failure repeatable.
    QRandomGenerator random(20240501);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach every exponent, including subnormal values, which random
        // numbers from a plain range would hardly touch. NaN and infinities are skipped.
        const double value = std::bit_cast<double>(random.generate64());
        if (!std::isfinite(value)) {
            continue;
        }
        const QByteArray text = formatDoubleShortest(value).toLatin1();
        double back = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(result.ec, std::errc{}) << text.toStdString();
        // The whole text must be consumed, not just a valid beginning.
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text.toStdString();
        // Comparing bits also tells -0.0 from 0.0, which == would not.
        ASSERT_EQ(std::bit_cast<quint64>(back), std::bit_cast<quint64>(value))
            << text.toStdString();
    }
}
