#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <stdexcept>

namespace varnette::time {

// A count of milliseconds whose microseconds do not fit in 64 bits.
class DateTimeRangeError : public std::out_of_range {
public:
    explicit DateTimeRangeError(const QString& message)
        : std::out_of_range(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// An instant with microsecond precision and a flag that says whether it is meant as UTC or
// as local time. QDateTime holds only milliseconds, which several stored formats exceed.
class DateTime {
public:
    DateTime() = default;

    static DateTime fromMicrosecondsSinceEpoch(qint64 microseconds, bool isUtc);
    // Throws DateTimeRangeError when the instant is beyond the microsecond range.
    static DateTime fromMillisecondsSinceEpoch(qint64 milliseconds, bool isUtc);
    static DateTime nowUtc();
    static DateTime nowLocal();

    qint64 microsecondsSinceEpoch() const { return m_microseconds; }
    // Rounded down, also before the epoch.
    qint64 millisecondsSinceEpoch() const;
    bool isUtc() const { return m_isUtc; }

    DateTime toUtc() const { return fromMicrosecondsSinceEpoch(m_microseconds, true); }
    DateTime toLocal() const { return fromMicrosecondsSinceEpoch(m_microseconds, false); }

    // ISO-8601: "2024-01-02T03:04:05.123456Z" for UTC, no zone designator for local time
    // (written in the machine's local time, with the offset in force at that instant).
    // Writes 6 fraction digits, or 3 when the microseconds below the millisecond are zero.
    // Years -9999..9999 take 4 digits ("-0001" is 2 BC, year 0 is 1 BC), others a sign and
    // 6 digits ("+010000").
    QString toIso8601() const;
    // Reads what toIso8601 writes: a date, optionally followed by "T", a time with 0 to 6
    // fraction digits and a "Z" or "+hh:mm" / "-hh:mm" zone (a zone other than Z gives a
    // UTC instant; no zone, or a date alone, is local time). Absent for anything else,
    // including fields out of range (month 13, February 30, hour 24) and instants beyond
    // the microsecond range.
    static std::optional<DateTime> parseIso8601(QStringView text);

    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    qint64 m_microseconds = 0;
    bool m_isUtc = true;
};

} // namespace varnette::time
