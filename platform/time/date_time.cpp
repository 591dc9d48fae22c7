/*
 * Builds instants from counts or from the system clock, all by way of fromMicrosecondsSinceEpoch.
 * The UTC flag is stored beside the count and never shifts it, so nowUtc and nowLocal differ only
 * in that flag.
 */
#include "platform/time/date_time.h"

#include "platform/time/floor_division.h"

#include <QtNumeric>
#include <chrono>

namespace varnette::time {

DateTime DateTime::fromMicrosecondsSinceEpoch(qint64 microseconds, bool isUtc) {
    DateTime dateTime;
    dateTime.m_microseconds = microseconds;
    dateTime.m_isUtc = isUtc;
    return dateTime;
}

DateTime DateTime::fromMillisecondsSinceEpoch(qint64 milliseconds, bool isUtc) {
    qint64 microseconds = 0;
    // The largest count that fits is 9223372036854775 ms; one more throws instead of wrapping
    // round.
    if (qMulOverflow(milliseconds, qint64(1000), &microseconds)) {
        throw DateTimeRangeError(
            QStringLiteral("%1 ms since the epoch is out of the date-time range.")
                .arg(milliseconds));
    }
    return fromMicrosecondsSinceEpoch(microseconds, isUtc);
}

namespace {

// QDateTime's clock stops at milliseconds.
qint64 systemClockMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

DateTime DateTime::nowUtc() {
    return fromMicrosecondsSinceEpoch(systemClockMicroseconds(), true);
}

DateTime DateTime::nowLocal() {
    return fromMicrosecondsSinceEpoch(systemClockMicroseconds(), false);
}

qint64 DateTime::millisecondsSinceEpoch() const {
    // -1500 µs gives -2 ms, where plain division would give -1.
    return floorDiv(m_microseconds, 1000);
}

} // namespace varnette::time
