/*
 * Formats a load result as one line of text, nesting the text of its item, parts and stream.
 */
#include "app/feature/player/data/player_load_result.h"

#include <QStringList>

namespace varnette::app {

QString PlayerLoadResult::toString() const {
    // Joining a list puts separators only between parts; no parts give "[]".
    QStringList parts;
    for (const PlayableItem& part : availableParts) {
        parts.append(part.toString());
    }
    return QStringLiteral("PlayerLoadResult(item: ") + item.toString() +
           QStringLiteral(", availableParts: [") + parts.join(QStringLiteral(", ")) +
           QStringLiteral("], audioStream: ") +
           (audioStream ? audioStream->toString() : QStringLiteral("null")) + QLatin1Char(')');
}

} // namespace varnette::app
