/*
 * Formats a hit in a single arg call, so a "%1" inside a name stays as it is.
 */
#include "app/feature/tunelink/domain/tunelink_search_item.h"

namespace varnette::app {

QString TunelinkSearchItem::toString() const {
    return QStringLiteral("TunelinkSearchItem(id: %1, name: %2, artist: %3, server: %4)")
        .arg(id, name, artist, tunelinkServerSite(server));
}

} // namespace varnette::app
