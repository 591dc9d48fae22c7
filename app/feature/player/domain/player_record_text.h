#pragma once

#include <QString>
#include <chrono>
#include <optional>

// Pieces of the player records' text forms: an absent value reads "null".
namespace varnette::app::record_text {

inline QString of(const QString& text) {
    return text;
}
inline QString of(qint64 number) {
    return QString::number(number);
}
inline QString of(int number) {
    return QString::number(number);
}
inline QString of(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString of(double number) {
    return QString::number(number);
}

// "H:MM:SS.uuuuuu", the usual clock form of a duration down to its microseconds.
inline QString of(std::chrono::microseconds duration) {
    const bool negative = duration.count() < 0;
    const qint64 total = negative ? -duration.count() : duration.count();
    const qint64 micros = total % 1000000;
    const qint64 seconds = total / 1000000;
    return (negative ? QStringLiteral("-") : QString()) +
           QStringLiteral("%1:%2:%3.%4")
               .arg(seconds / 3600)
               .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
               .arg(seconds % 60, 2, 10, QLatin1Char('0'))
               .arg(micros, 6, 10, QLatin1Char('0'));
}

template <typename T>
QString of(const std::optional<T>& value) {
    return value ? of(*value) : QStringLiteral("null");
}

} // namespace varnette::app::record_text
