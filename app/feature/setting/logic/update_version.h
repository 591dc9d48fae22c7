#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace varnette::app {

// A version reduced to its numbers: "v1.4.0-beta+7" reads as 1.4.0.
struct ParsedVersion {
    QList<int> parts;
    QString normalized;

    // None for a text that is no version ("", "1..2", "1.x", letters).
    static std::optional<ParsedVersion> tryParse(const QString& text);
    // Missing positions count as 0, so 1.2 equals 1.2.0 and 1.10 is above 1.9.
    int compareTo(const ParsedVersion& other) const;
};

} // namespace varnette::app
