/*
 * Turns a release tag into a list of numbers and compares two such lists from left to right; the
 * first position that differs decides.
 */
#include "app/feature/setting/logic/update_version.h"

#include <QStringList>

namespace varnette::app {

std::optional<ParsedVersion> ParsedVersion::tryParse(const QString& text) {
    QString value = text.trimmed();
    if (value.isEmpty()) {
        return std::nullopt;
    }
    if (value.startsWith(QLatin1Char('v')) || value.startsWith(QLatin1Char('V'))) {
        value.remove(0, 1);
    }
    // Build and pre-release parts are cut away, so "1.4.0-beta" compares equal to "1.4.0".
    value = value.section(QLatin1Char('+'), 0, 0).section(QLatin1Char('-'), 0, 0).trimmed();
    if (value.isEmpty()) {
        return std::nullopt;
    }
    ParsedVersion version;
    version.normalized = value;
    for (const QString& piece : value.split(QLatin1Char('.'))) {
        bool ok = false;
        const int number = piece.toInt(&ok);
        // toInt accepts blanks around a number, so "1. 2" needs the second test. An empty piece or
        // a number too large for an int fails the first.
        if (!ok || piece.trimmed() != piece) {
            return std::nullopt;
        }
        version.parts.append(number);
    }
    return version;
}

int ParsedVersion::compareTo(const ParsedVersion& other) const {
    const qsizetype length = std::max(parts.size(), other.parts.size());
    for (qsizetype i = 0; i < length; ++i) {
        const int mine = parts.value(i, 0);
        const int theirs = other.parts.value(i, 0);
        if (mine != theirs) {
            return mine < theirs ? -1 : 1;
        }
    }
    return 0;
}

} // namespace varnette::app
