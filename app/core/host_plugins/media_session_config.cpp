/*
 * Writes the config as one line; a single arg call fills all markers, so a channel name containing
 * "%3" stays as it is.
 */
#include "app/core/host_plugins/media_session_config.h"

namespace varnette::app {

QString MediaSessionConfig::toString() const {
    return QStringLiteral("MediaSessionConfig(notificationChannelId: %1, "
                          "notificationChannelName: %2, notificationOngoing: %3)")
        .arg(notificationChannelId, notificationChannelName,
             notificationOngoing ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace varnette::app
