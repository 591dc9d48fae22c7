#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Display texts of counts, dates and sizes. Decimals round a half away from zero, from the
// exact value of the float64 quotient.
namespace varnette::app {

// "9999", "1.2万" (from 10,000), "1.0亿" (from 100,000,000); negative counts in plain digits.
QString formatCompactCount(qint64 count);

// The local-time date "yyyy-MM-dd" of a Unix time; nothing below 1 second or beyond the dates
// Qt can represent.
std::optional<QString> formatYyyyMmDdFromUnixSeconds(qint64 seconds);

// "1023 B", "1.0 KB", "1.0 MB", "1.00 GB", with 1 KB = 1024 bytes.
QString formatBytes(qint64 bytes);

} // namespace varnette::app
