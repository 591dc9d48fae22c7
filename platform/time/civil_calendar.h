#pragma once

#include <QtGlobal>

namespace varnette::time {

// Proleptic Gregorian calendar with astronomical years (year 0 is 1 BC), over the whole
// range of day counts a 64-bit microsecond instant can reach. QDate has no year 0.
struct CivilDate {
    qint64 year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

bool isLeapYear(qint64 year);
int daysInMonth(qint64 year, int month);
// Days since 1970-01-01; the date must be valid.
qint64 daysFromCivil(const CivilDate& date);
CivilDate civilFromDays(qint64 days);

} // namespace varnette::time
