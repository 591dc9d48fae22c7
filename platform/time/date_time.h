#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace varnette::time {

// An instant with microsecond precision and a flag that says whether it is meant as UTC or
// as local time. QDateTime holds only milliseconds, which several stored formats exceed.
class DateTime {
public:
    DateTime() = default;

    static DateTime fromMicrosecondsSinceEpoch(qint64 microseconds, bool isUtc);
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
    // (written in the machine's local time). Writes 6 fraction digits, or 3 when the
    // microseconds below the millisecond are zero.
    QString toIso8601() const;
    // Reads what toIso8601 writes, 0 to 6 fraction digits, and a "Z" or "+hh:mm" zone (a
    // zone other than Z gives a UTC instant). Absent for anything else.
    static std::optional<DateTime> parseIso8601(QStringView text);

    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    qint64 m_microseconds = 0;
    bool m_isUtc = true;
};

} // namespace varnette::time
