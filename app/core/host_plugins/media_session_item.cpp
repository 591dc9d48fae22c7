/*
 * Writes a media item as one line, with a missing duration or artwork address as "null". A
 * duration is given in microseconds, so three seconds read "3000000us". The first arg call fills
 * %1 to %9, the second the remaining %10.
 */
#include "app/core/host_plugins/media_session_item.h"

namespace varnette::app {

QString MediaItem::toString() const {
    return QStringLiteral("MediaItem(id: %1, title: %2, album: %3, artist: %4, duration: %5, "
                          "artUri: %6, playable: %7, displayTitle: %8, displaySubtitle: %9, "
                          "displayDescription: %10)")
        .arg(id, title, album, artist,
             duration ? QStringLiteral("%1us").arg(duration->count()) : QStringLiteral("null"),
             artUri ? artUri->toString() : QStringLiteral("null"),
             playable ? QStringLiteral("true") : QStringLiteral("false"), displayTitle,
             displaySubtitle)
        .arg(displayDescription);
}

} // namespace varnette::app
