#include "platform/time/civil_calendar.h"

#include "platform/time/floor_division.h"

namespace varnette::time {

namespace {

// Counting in 400-year eras (146097 days each) from 0000-03-01 puts the leap day at the end
// of each year, so the day of the year follows from the month by one linear formula.
constexpr qint64 kDaysPerEra = 146097;
constexpr qint64 kEpochShift = 719468; // days from 0000-03-01 to 1970-01-01

} // namespace

bool isLeapYear(qint64 year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(qint64 year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) {
        return 29;
    }
    return kDays[month - 1];
}

qint64 daysFromCivil(const CivilDate& date) {
    const qint64 year = date.month <= 2 ? date.year - 1 : date.year;
    const qint64 era = floorDiv(year, 400);
    const qint64 yearOfEra = year - era * 400;                              // 0..399
    const qint64 monthFromMarch = (date.month + 9) % 12;                    // March is 0
    const qint64 dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1; // 0..365
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPerEra + dayOfEra - kEpochShift;
}

CivilDate civilFromDays(qint64 days) {
    const qint64 shifted = days + kEpochShift;
    const qint64 era = floorDiv(shifted, kDaysPerEra);
    const qint64 dayOfEra = shifted - era * kDaysPerEra; // 0..146096
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365; // 0..399
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 monthFromMarch = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = int(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = int(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

} // namespace varnette::time
