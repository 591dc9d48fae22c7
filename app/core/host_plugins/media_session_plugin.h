#pragma once

#include "app/core/host_plugins/media_session_config.h"
#include "app/core/host_plugins/media_session_item.h"
#include "app/core/host_plugins/media_session_playback_state.h"

#include <QObject>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// Registry entry "media_session": the system's media session (Now Playing and the media
// keys). The application publishes the current item and the playback state; the session
// shows them and passes on what the user asks of the system. The session answers a press of
// the main media button with playPauseRequested and leaves the choice to the application,
// which knows whether it plays.
class MediaSessionPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Once, before anything is published. A system without a session logs it and completes.
    virtual QCoro::Task<void> start(MediaSessionConfig config) = 0;
    virtual void setMediaItem(std::optional<MediaItem> item) = 0;
    virtual void setPlaybackState(MediaPlaybackState state) = 0;
    // The player's volume, 0 to 1.
    virtual void setVolume(double volume) = 0;

Q_SIGNALS:
    void playRequested();
    void pauseRequested();
    void playPauseRequested();
    void stopRequested();
    void seekRequested(std::chrono::microseconds position);
    void nextRequested();
    void previousRequested();
    // A volume the system asks for, 0 to 1.
    void volumeRequested(double volume);
    // The system asks to bring the window to the front, or to quit the application.
    void raiseRequested();
    void quitRequested();
};

} // namespace varnette::app
