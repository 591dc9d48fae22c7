/*
 * Checks the conversions between day counts and civil dates against QDate, for about 8,200 years
 * either side of 1970, and at chosen edges.
 */
#include "platform/time/civil_calendar.h"

#include <QDate>
#include <gtest/gtest.h>
#include <ostream>

using namespace varnette::time;

namespace varnette::time {
// Must be in CivilDate's namespace, where GoogleTest finds it by argument-dependent lookup.
inline void PrintTo(const CivilDate& date, std::ostream* out) {
    *out << date.year << '-' << date.month << '-' << date.day;
}
} // namespace varnette::time

// QDate counts the same proleptic Gregorian days but has no year 0: its year -1 is our 0.
TEST(CivilCalendar, AgreesWithQDateAcrossCenturiesAndLeapDays) {
    const qint64 epochJulianDay = QDate(1970, 1, 1).toJulianDay();
    for (qint64 days = -3'000'000; days <= 3'000'000; days += 97) {
        const QDate expected = QDate::fromJulianDay(epochJulianDay + days);
        // QDate's -1 becomes 0 and its -2 becomes -1; positive years stay as they are.
        const qint64 year = expected.year() < 0 ? expected.year() + 1 : expected.year();
        const CivilDate date = civilFromDays(days);
        ASSERT_EQ(date, (CivilDate{year, expected.month(), expected.day()})) << days;
        ASSERT_EQ(daysFromCivil(date), days);
    }
}

TEST(CivilCalendar, AstronomicalYearsAndMonthLengths) {
    EXPECT_EQ(daysFromCivil({0, 3, 1}), -719468);
    EXPECT_EQ(civilFromDays(daysFromCivil({0, 2, 29}) + 1), (CivilDate{0, 3, 1}));
    EXPECT_EQ(civilFromDays(daysFromCivil({-1, 12, 31}) + 1), (CivilDate{0, 1, 1}));
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    // Divisible by 100 but not by 400, so no leap year; 2000 and 0 below are divisible by 400.
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(0, 2), 29);
    EXPECT_EQ(daysInMonth(2023, 4), 30);
}
