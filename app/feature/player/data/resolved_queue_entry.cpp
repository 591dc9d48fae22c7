/*
 * Renders a resolved queue entry as one line of text, calling toString on the item, each part and
 * the stream, with "null" for an empty stream pointer.
 */
#include "app/feature/player/data/resolved_queue_entry.h"

#include <QStringList>

namespace varnette::app {

QString ResolvedQueueEntry::toString() const {
    QStringList parts;
    for (const auto& part : availableParts) {
        parts << part.toString();
    }
    return QStringLiteral("ResolvedQueueEntry(item: %1, availableParts: [%2], audioStream: %3)")
        .arg(item.toString(), parts.join(QStringLiteral(", ")),
             audioStream ? audioStream->toString() : QStringLiteral("null"));
}

} // namespace varnette::app
