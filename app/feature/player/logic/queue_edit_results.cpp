/*
 * Renders the two queue edit results as one-line text, through one shared helper so that both
 * print the queue alike.
 */
#include "app/feature/player/logic/queue_edit_results.h"

#include "app/feature/player/domain/player_record_text.h"

#include <QStringList>

namespace varnette::app {

namespace {

// Ids a and b print as [a, b], an empty queue as [].
QString stableIdsText(const QList<PlayableItem>& queue) {
    return QLatin1Char('[') + stableIdsOf(queue).join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

QString QueueReorderResult::toString() const {
    return QStringLiteral("QueueReorderResult(queue: ") + stableIdsText(queue) +
           QStringLiteral(", currentIndex: ") + record_text::of(currentIndex) + QLatin1Char(')');
}

// `removedCurrent` is printed too, as the index alone does not tell whether the current entry
// went.
QString QueueRemovalResult::toString() const {
    return QStringLiteral("QueueRemovalResult(queue: ") + stableIdsText(queue) +
           QStringLiteral(", currentIndex: ") + record_text::of(currentIndex) +
           QStringLiteral(", removedCurrent: ") + record_text::of(removedCurrent) +
           QLatin1Char(')');
}

} // namespace varnette::app
