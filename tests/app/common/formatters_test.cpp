/*
 * Checks three formatters by tables: counts in 万 and 亿, byte sizes in steps of 1024, and Unix
 * seconds as a local date. The number tables have rows on both sides of each unit change and on
 * exact halves. The date cases change the time zone of the whole process, so their fixture saves
 * and restores it.
 */
#include "app/common/formatters.h"

#include "tests/support/qt_printers.h"

#include <ctime>
#include <gtest/gtest.h>

using namespace varnette::app;

// The unit follows from the count before rounding: 99'999'999 is 9999.9999万, shown as 10000.0万 and
// not as 1.0亿.
TEST(FormatCompactCount, OneDecimalWithHalvesRoundedAwayFromZero) {
    const struct {
        qint64 count;
        const char* text;
    } cases[] = {
        {0, "0"},
        {9999, "9999"},
        {-12345, "-12345"},
        {10000, "1.0万"},
        {12345, "1.2万"},
        {12500, "1.3万"}, // an exact half; printf rounds it to even
        {12499, "1.2万"},
        {99999, "10.0万"},
        {99'999'999, "10000.0万"},
        {100'000'000, "1.0亿"},
        {125'000'000, "1.3亿"},
        {1'234'567'890'123, "12345.7亿"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatCompactCount(c.count), QString::fromUtf8(c.text)) << c.count;
    }
}

// GB takes two decimals where KB and MB take one, and it is the largest unit: 2^40 bytes stay
// 1024.00 GB.
TEST(FormatBytes, UnitsOf1024WithHalvesRoundedAwayFromZero) {
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1024 + 51, "1.0 KB"}, // 1.0498...
        {1024 + 512 + 102, "1.6 KB"},
        {1280, "1.3 KB"},         // 1.25 exactly
        {1'048'575, "1024.0 KB"}, // rounding may reach the next unit's size
        {1'048'576, "1.0 MB"},
        {1'073'741'823, "1024.0 MB"},
        {1'073'741'824, "1.00 GB"},
        {1'207'959'552, "1.13 GB"}, // 1.125 exactly
        {1'099'511'627'776, "1024.00 GB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatBytes(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
    }
}

class FormatDate : public ::testing::Test {
protected:
    void SetUp() override { m_savedTz = qgetenv("TZ"); }
    void TearDown() override { useTimeZone(m_savedTz); }

    static void useTimeZone(const QByteArray& tz) {
        // qgetenv returns a null array for an unset variable, which differs from one set to an
        // empty text; unsetting restores the former exactly.
        if (tz.isNull()) {
            qunsetenv("TZ");
        } else {
            qputenv("TZ", tz);
        }
        // Makes the C library read TZ again; a local time conversion might otherwise keep the
        // previous zone.
        tzset();
    }

private:
    QByteArray m_savedTz;
};

// Zero and negative seconds give no date, so 1 is the first accepted. At "XST5" it is still
// 19:00:01 on the day before; at "XST-9" 22:13:20 UTC becomes 07:13:20 on the next day.
TEST_F(FormatDate, LocalDateOfPositiveUnixSeconds) {
    // POSIX zone texts need no tzdata: "XST5" is five hours behind UTC, "XST-9" nine ahead.
    const struct {
        const char* tz;
        qint64 seconds;
        std::optional<QString> text;
    } cases[] = {
        {"UTC0", 0, std::nullopt},
        {"UTC0", -86400, std::nullopt},
        {"UTC0", 1, "1970-01-01"},
        {"XST5", 1, "1969-12-31"},
        {"UTC0", 1'700'000'000, "2023-11-14"}, // 22:13:20 UTC
        {"XST-9", 1'700'000'000, "2023-11-15"},
        {"UTC0", 253'402'300'800, "10000-01-01"},
        {"UTC0", std::numeric_limits<qint64>::max(), std::nullopt},
    };
    for (const auto& c : cases) {
        useTimeZone(c.tz);
        EXPECT_EQ(formatYyyyMmDdFromUnixSeconds(c.seconds), c.text) << c.tz << " " << c.seconds;
    }
}
