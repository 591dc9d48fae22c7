#include "platform/time/civil_calendar.h"
#include "platform/time/date_time.h"
#include "platform/time/floor_division.h"

#include <QtNumeric>
#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace varnette::time {

namespace {

constexpr qint64 kMicrosPerSecond = 1'000'000;
constexpr qint64 kMicrosPerDay = 86'400 * kMicrosPerSecond;

// glibc's tzset() re-reads the zone (a stat of /etc/localtime when TZ is unset) on every
// call, and QDateTime's local time calls it for each conversion: a large import spent a third
// of its time there. The zone is re-read at most once a second instead, which still follows a
// change of the machine's zone; a TZ changed together with a call of tzset() applies at once.
void refreshZoneAtMostOncePerSecond() {
    using namespace std::chrono;
    static std::atomic<qint64> lastRefresh{std::numeric_limits<qint64>::min()};
    const qint64 now = duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
    qint64 last = lastRefresh.load(std::memory_order_relaxed);
    if (now != last && lastRefresh.compare_exchange_strong(last, now)) {
        tzset();
    }
}

// The machine zone's offset from UTC at an instant (so summer and winter time differ).
qint64 localOffsetSeconds(qint64 utcMicroseconds) {
    refreshZoneAtMostOncePerSecond();
    const time_t seconds = time_t(floorDiv(utcMicroseconds, kMicrosPerSecond));
    struct tm local {};
    if (!localtime_r(&seconds, &local)) {
        return 0;
    }
    return local.tm_gmtoff;
}

QString padded(qint64 number, int width) {
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

QString yearText(qint64 year) {
    const qint64 magnitude = year < 0 ? -year : year;
    if (magnitude <= 9999) {
        return (year < 0 ? QStringLiteral("-") : QString()) + padded(magnitude, 4);
    }
    return (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) + padded(magnitude, 6);
}

// Reads the fixed ISO-8601 fields left to right; any mismatch leaves ok false.
class IsoCursor {
public:
    explicit IsoCursor(QStringView text)
        : m_text(text) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos >= m_text.size(); }

    bool take(char16_t c) {
        if (m_ok && !atEnd() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void expect(char16_t c) {
        if (!take(c)) {
            m_ok = false;
        }
    }

    // Between minDigits and maxDigits decimal digits (no more may follow); sets *count.
    qint64 digits(int minDigits, int maxDigits, int* count = nullptr) {
        qint64 value = 0;
        int read = 0;
        while (m_ok && !atEnd() && isDigit(m_text[m_pos])) {
            if (read == maxDigits) {
                m_ok = false;
                break;
            }
            value = value * 10 + (m_text[m_pos].unicode() - u'0');
            ++read;
            ++m_pos;
        }
        if (read < minDigits) {
            m_ok = false;
        }
        if (count) {
            *count = read;
        }
        return value;
    }

    // A field that must lie in [low, high].
    int field(int width, int low, int high) {
        const qint64 value = digits(width, width);
        if (value < low || value > high) {
            m_ok = false;
        }
        return int(value);
    }

private:
    static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

enum class Zone { Local, Utc };

} // namespace

QString DateTime::toIso8601() const {
    qint64 days = floorDiv(m_microseconds, kMicrosPerDay);
    qint64 ofDay = floorMod(m_microseconds, kMicrosPerDay);
    if (!m_isUtc) {
        // Offsets are below a day, so one carry at most; adding to the remainder rather than
        // to the instant cannot overflow.
        ofDay += localOffsetSeconds(m_microseconds) * kMicrosPerSecond;
        if (ofDay < 0) {
            ofDay += kMicrosPerDay;
            --days;
        } else if (ofDay >= kMicrosPerDay) {
            ofDay -= kMicrosPerDay;
            ++days;
        }
    }
    const CivilDate date = civilFromDays(days);
    const qint64 seconds = ofDay / kMicrosPerSecond;
    const qint64 micros = ofDay % kMicrosPerSecond;
    const QString fraction = micros % 1000 == 0 ? padded(micros / 1000, 3) : padded(micros, 6);
    return yearText(date.year) + u'-' + padded(date.month, 2) + u'-' + padded(date.day, 2) + u'T' +
           padded(seconds / 3600, 2) + u':' + padded(seconds / 60 % 60, 2) + u':' +
           padded(seconds % 60, 2) + u'.' + fraction + (m_isUtc ? QStringLiteral("Z") : QString());
}

std::optional<DateTime> DateTime::parseIso8601(QStringView text) {
    IsoCursor cursor(text);
    const bool negativeYear = cursor.take(u'-');
    if (!negativeYear) {
        cursor.take(u'+');
    }
    CivilDate date;
    const qint64 yearDigits = cursor.digits(4, 6);
    date.year = negativeYear ? -yearDigits : yearDigits;
    cursor.expect(u'-');
    date.month = cursor.field(2, 1, 12);
    cursor.expect(u'-');
    date.day = cursor.field(2, 1, 31);
    if (!cursor.ok() || date.day > daysInMonth(date.year, date.month)) {
        return std::nullopt;
    }

    qint64 ofDay = 0;
    Zone zone = Zone::Local;
    qint64 offsetSeconds = 0;
    if (cursor.take(u'T')) {
        const int hour = cursor.field(2, 0, 23);
        cursor.expect(u':');
        const int minute = cursor.field(2, 0, 59);
        cursor.expect(u':');
        const int second = cursor.field(2, 0, 59);
        qint64 micros = 0;
        if (cursor.take(u'.')) {
            int count = 0;
            micros = cursor.digits(1, 6, &count);
            for (; count < 6; ++count) {
                micros *= 10;
            }
        }
        ofDay = (hour * 3600 + minute * 60 + second) * kMicrosPerSecond + micros;
        if (cursor.take(u'Z')) {
            zone = Zone::Utc;
        } else if (const bool minus = cursor.take(u'-'); minus || cursor.take(u'+')) {
            zone = Zone::Utc;
            const int offsetHours = cursor.field(2, 0, 23);
            cursor.expect(u':');
            const int offsetMinutes = cursor.field(2, 0, 59);
            offsetSeconds = (minus ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
        }
    }
    if (!cursor.ok() || !cursor.atEnd()) {
        return std::nullopt;
    }

    // The wall-clock reading as if it were UTC; six-digit years can exceed 64 bits. Before
    // the epoch the day is counted back from its end, so that the start of the lowest
    // instant's day, itself out of range, is never formed.
    qint64 days = daysFromCivil(date);
    if (days < 0) {
        ++days;
        ofDay -= kMicrosPerDay;
    }
    qint64 wall = 0;
    if (qMulOverflow(days, kMicrosPerDay, &wall) || qAddOverflow(wall, ofDay, &wall)) {
        return std::nullopt;
    }
    if (zone == Zone::Local) {
        // The offset at the wall reading is a first guess; the offset at the instant it
        // gives is the one in force (they differ only next to a change of summer time).
        offsetSeconds = localOffsetSeconds(wall);
        qint64 guess = 0;
        if (qSubOverflow(wall, offsetSeconds * kMicrosPerSecond, &guess)) {
            return std::nullopt;
        }
        offsetSeconds = localOffsetSeconds(guess);
    }
    qint64 instant = 0;
    if (qSubOverflow(wall, offsetSeconds * kMicrosPerSecond, &instant)) {
        return std::nullopt;
    }
    return fromMicrosecondsSinceEpoch(instant, zone == Zone::Utc);
}

} // namespace varnette::time
