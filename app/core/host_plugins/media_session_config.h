#pragma once

#include <QString>

namespace varnette::app {

// What the media session is started with. The notification fields name the system
// notification that carries the session where the system has one; the desktop session of
// Linux (MPRIS) has none and ignores them.
struct MediaSessionConfig {
    QString notificationChannelId{};
    QString notificationChannelName{};
    bool notificationOngoing = false;

    // "MediaSessionConfig(notificationChannelId: ..., ...)"
    QString toString() const;

    friend bool operator==(const MediaSessionConfig&, const MediaSessionConfig&) = default;
};

} // namespace varnette::app
