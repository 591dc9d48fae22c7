/*
 * Checks DateTime, a count of microseconds since the epoch with a UTC or local flag: its ISO 8601
 * text in both directions, its rounding to milliseconds, its handling of zones and the ends of its
 * 64-bit range. Local results depend on the TZ variable of the process, so the fixture sets
 * Shanghai, at +08:00 for the instant used most, and puts the earlier value back afterwards.
 * Expected values are mostly built from raw microseconds, which keeps them independent of the
 * parser under test.
 */
#include "platform/time/date_time.h"
#include "tests/support/qt_printers.h"

#include <QDateTime>
#include <QtGlobal>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using varnette::time::DateTime;
using varnette::time::DateTimeRangeError;

namespace varnette::time {
// Prints the flag as well, since two values with the same count can differ in it alone.
inline void PrintTo(const DateTime& value, std::ostream* out) {
    *out << value.microsecondsSinceEpoch() << (value.isUtc() ? " UTC" : " local");
}
} // namespace varnette::time

namespace {

// 2024-01-02T03:04:05.123456Z
constexpr qint64 kInstant = 1'704'164'645'123'456;

// Local time is the machine's; the tests pin the zone and put the old one back.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept apart from the value because qgetenv returns an empty array both for an unset
        // variable and for an empty one.
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        m_savedZone = qgetenv("TZ");
        useZone("Asia/Shanghai");
    }
    void TearDown() override {
        if (m_hadZone) {
            qputenv("TZ", m_savedZone);
        } else {
            qunsetenv("TZ");
        }
        // Makes the C library read TZ again, so that the restored zone takes effect for code that
        // runs later.
        tzset();
    }
    static void useZone(const char* zone) {
        qputenv("TZ", zone);
        tzset();
    }

private:
    bool m_hadZone = false;
    QByteArray m_savedZone;
};

DateTime utc(qint64 micros) {
    return DateTime::fromMicrosecondsSinceEpoch(micros, true);
}
DateTime local(qint64 micros) {
    return DateTime::fromMicrosecondsSinceEpoch(micros, false);
}

} // namespace

TEST_F(DateTimeTest, MicrosecondsRoundTripThroughIsoTextInUtcAndLocalTime) {
    EXPECT_EQ(utc(kInstant).toIso8601(), "2024-01-02T03:04:05.123456Z");
    // The same instant read eight hours on, 03:04 to 11:04, and written without a zone suffix.
    EXPECT_EQ(local(kInstant).toIso8601(), "2024-01-02T11:04:05.123456");
    EXPECT_EQ(DateTime::parseIso8601(u"2024-01-02T03:04:05.123456Z"), utc(kInstant));
    EXPECT_EQ(DateTime::parseIso8601(u"2024-01-02T11:04:05.123456"), local(kInstant));
    EXPECT_EQ(local(kInstant).toUtc(), utc(kInstant));
}

TEST_F(DateTimeTest, WholeMillisecondsWriteThreeDigits) {
    // Taking off 456 leaves .123000, which is written with three digits; taking off 455, as below,
    // leaves .123001 and needs all six.
    EXPECT_EQ(utc(kInstant - 456).toIso8601(), "2024-01-02T03:04:05.123Z");
    EXPECT_EQ(utc(kInstant - 123'456).toIso8601(), "2024-01-02T03:04:05.000Z");
    EXPECT_EQ(local(kInstant - 456).toIso8601(), "2024-01-02T11:04:05.123");
    EXPECT_EQ(utc(kInstant - 455).toIso8601(), "2024-01-02T03:04:05.123001Z");
}

TEST_F(DateTimeTest, InstantsBeforeTheEpochRoundDown) {
    // Milliseconds round towards the past: -1001 microseconds give -2, where plain integer
    // division would give -1. The texts also fix the year forms: four digits up to 9999, with a
    // minus sign for -0002, and a sign with six digits from 10000 on.
    const struct {
        qint64 micros;
        qint64 millis;
        const char* utcText;
    } cases[] = {
        {-1, -1, "1969-12-31T23:59:59.999999Z"},
        {-1000, -1, "1969-12-31T23:59:59.999Z"},
        {-1001, -2, "1969-12-31T23:59:59.998999Z"},
        {-86'400'000'000, -86'400'000, "1969-12-31T00:00:00.000Z"},
        {-14'182'940'000'000, -14'182'940'000, "1969-07-20T20:17:40.000Z"},
        {-62'135'596'800'000'000, -62'135'596'800'000, "0001-01-01T00:00:00.000Z"},
        {-62'167'219'200'000'000, -62'167'219'200'000, "0000-01-01T00:00:00.000Z"},
        {-62'198'755'200'000'001, -62'198'755'200'001, "-0002-12-31T23:59:59.999999Z"},
        {253'402'300'800'000'000, 253'402'300'800'000, "+010000-01-01T00:00:00.000Z"},
        {-377'736'739'200'000'000, -377'736'739'200'000, "-010000-01-01T00:00:00.000Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utcText);
        EXPECT_EQ(utc(c.micros).millisecondsSinceEpoch(), c.millis);
        EXPECT_EQ(utc(c.micros).toIso8601(), QString::fromLatin1(c.utcText));
        EXPECT_EQ(DateTime::parseIso8601(QString::fromLatin1(c.utcText)), utc(c.micros));
    }
    // Shanghai was at +08:00 in 1969, so the local day has already turned.
    EXPECT_EQ(local(-1).toIso8601(), "1970-01-01T07:59:59.999999");
    EXPECT_EQ(DateTime::parseIso8601(u"1970-01-01T07:59:59.999999"), local(-1));
}

TEST_F(DateTimeTest, LocalTimeUsesTheOffsetInForceAtTheInstant) {
    // Replaces the fixture's zone for this test; TearDown still restores the value saved before
    // it.
    useZone("Europe/Berlin");
    // 2024-07-01T12:00:00Z is summer time (+02:00), 2024-01-01T12:00:00Z winter time (+01:00).
    EXPECT_EQ(local(1'719'835'200'000'000).toIso8601(), "2024-07-01T14:00:00.000");
    EXPECT_EQ(local(1'704'110'400'000'000).toIso8601(), "2024-01-01T13:00:00.000");
    EXPECT_EQ(DateTime::parseIso8601(u"2024-07-01T14:00:00"), local(1'719'835'200'000'000));
    // 02:30 does not exist on 2024-03-31; it reads as the instant an hour on (03:30 summer).
    EXPECT_EQ(DateTime::parseIso8601(u"2024-03-31T02:30:00"), local(1'711'848'600'000'000));
}

TEST_F(DateTimeTest, ParsesTheAcceptedForms) {
    // A fraction is read as a decimal, so .1 means 100,000 microseconds, which is kInstant less
    // 23,456. Text with an offset becomes a UTC value: 22:34 at -04:30 is 03:04 on the next day.
    const struct {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"2024-01-02T03:04:05Z", utc(kInstant - 123'456)},
        {"2024-01-02T03:04:05.1Z", utc(kInstant - 23'456)},
        {"2024-01-02T11:04:05.123456+08:00", utc(kInstant)},
        {"2024-01-01T22:34:05.123456-04:30", utc(kInstant)},
        {"2024-01-02", local(1'704'124'800'000'000)}, // local midnight, 16:00Z the day before
        {"+2024-01-02T03:04:05.123456Z", utc(kInstant)},
        {"002024-01-02T03:04:05.123456Z", utc(kInstant)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTime::parseIso8601(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

TEST_F(DateTimeTest, RefusesMalformedOrOutOfRangeText) {
    // Includes text that is well formed but names no real date, such as 2023-02-29, and near
    // misses in form: no seconds, a space in place of T, or an offset without its colon.
    const char* cases[] = {
        "",
        "garbage",
        "2024-1-02",
        "24-01-02",
        "2024-13-01",
        "2024-00-10",
        "2023-02-29",
        "2024-04-31",
        "2024-01-02T24:00:00",
        "2024-01-02T03:60:00",
        "2024-01-02T03:04:60",
        "2024-01-02T03:04",
        "2024-01-02 03:04:05",
        "2024-01-02T03:04:05.",
        "2024-01-02T03:04:05.1234567",
        "2024-01-02T03:04:05+0800",
        "2024-01-02T03:04:05+24:00",
        "2024-01-02Z",
        "2024-01-02T03:04:05Z ",
        "1234567-01-01T00:00:00Z",
        "+999999-12-31T23:59:59Z", // past the 64-bit microsecond range
    };
    for (const char* text : cases) {
        EXPECT_EQ(DateTime::parseIso8601(QString::fromLatin1(text)), std::nullopt) << text;
    }
}

TEST_F(DateTimeTest, MillisecondsBeyondTheMicrosecondRangeAreRefused) {
    EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(-1, true), utc(-1000));
    // Dividing by 999 and then scaling by 1000 lands just above the 64-bit maximum. This factory
    // throws, whereas the parser reports a range error as an empty result.
    EXPECT_THROW(
        DateTime::fromMillisecondsSinceEpoch(std::numeric_limits<qint64>::max() / 999, true),
        DateTimeRangeError);
    // The extremes still write and read back.
    const DateTime lowest = utc(std::numeric_limits<qint64>::min());
    // The midnight that starts this day lies below the 64-bit range, so adding the time of day to
    // the day's start in microseconds would overflow on the way.
    EXPECT_EQ(DateTime::parseIso8601(lowest.toIso8601()), lowest);
    const DateTime highest = utc(std::numeric_limits<qint64>::max());
    EXPECT_EQ(DateTime::parseIso8601(highest.toIso8601()), highest);
}

TEST_F(DateTimeTest, NowCarriesItsFlagAndTheClock) {
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const DateTime nowUtc = DateTime::nowUtc();
    const DateTime nowLocal = DateTime::nowLocal();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    EXPECT_TRUE(nowUtc.isUtc());
    EXPECT_FALSE(nowLocal.isUtc());
    // Compared in whole milliseconds and with equality allowed, as all four clock readings can
    // fall within the same millisecond.
    EXPECT_GE(nowUtc.millisecondsSinceEpoch(), before);
    EXPECT_LE(nowLocal.millisecondsSinceEpoch(), after);
}
