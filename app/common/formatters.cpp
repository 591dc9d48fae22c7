/*
 * Each formatter picks a unit or rejects the input by plain integer comparison first, and only
 * then divides or converts for display.
 */
#include "app/common/formatters.h"

#include "app/common/decimal_rounding.h"

#include <QDateTime>

namespace varnette::app {

QString formatCompactCount(qint64 count) {
    if (count >= 100'000'000) {
        return formatHalfAwayFromZero(static_cast<double>(count) / 100'000'000.0, 1) +
               QStringLiteral("亿");
    }
    // 12,500 gives exactly 1.25, which rounds to "1.3万".
    if (count >= 10'000) {
        return formatHalfAwayFromZero(static_cast<double>(count) / 10'000.0, 1) +
               QStringLiteral("万");
    }
    return QString::number(count);
}

std::optional<QString> formatYyyyMmDdFromUnixSeconds(qint64 seconds) {
    if (seconds < 1) {
        return std::nullopt;
    }
    // The conversion uses the system's time zone, so the same second can give different dates on
    // two machines.
    const QDate date = QDateTime::fromSecsSinceEpoch(seconds).date();
    if (!date.isValid()) {
        return std::nullopt;
    }
    // Zero padding keeps the width fixed, so month 7 reads "07".
    const QLatin1Char zero('0');
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, zero)
        .arg(date.month(), 2, 10, zero)
        .arg(date.day(), 2, 10, zero);
}

QString formatBytes(qint64 bytes) {
    constexpr qint64 kib = 1024;
    constexpr qint64 mib = kib * 1024;
    constexpr qint64 gib = mib * 1024;
    const auto value = static_cast<double>(bytes);
    // Negative sizes also end here and print as plain bytes.
    if (bytes < kib) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < mib) {
        return formatHalfAwayFromZero(value / kib, 1) + QStringLiteral(" KB");
    }
    if (bytes < gib) {
        return formatHalfAwayFromZero(value / mib, 1) + QStringLiteral(" MB");
    }
    // The largest unit gets two decimals: 1,610,612,736 bytes read "1.50 GB".
    return formatHalfAwayFromZero(value / gib, 2) + QStringLiteral(" GB");
}

} // namespace varnette::app
