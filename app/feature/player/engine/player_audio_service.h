#pragma once

#include "app/core/host_plugins/media_session_config.h"
#include "app/feature/player/engine/app_audio_handler.h"

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace varnette::plugins {
class PluginRegistry;
} // namespace varnette::plugins

namespace varnette::app {

// The handler was asked for before the media session was started.
class AudioServiceStateError : public std::logic_error {
public:
    explicit AudioServiceStateError(const QString& message)
        : std::logic_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Starts the system's media session once per process, at the very beginning of the start-up,
// and keeps the one handler it works with for the rest of the run.
class PlayerAudioService {
public:
    PlayerAudioService() = delete;

    // The session is the registry's "media_session" plug-in; without one the handler still
    // works and publishes into nothing. Later calls do nothing.
    static QCoro::Task<void> initialize(plugins::PluginRegistry* registry);
    // Throws AudioServiceStateError "PlayerAudioService has not been initialized." before
    // initialize has completed.
    static AppAudioHandler& handler();

    static MediaSessionConfig config();

private:
    static std::unique_ptr<AppAudioHandler>& held();
    static bool& starting();
};

} // namespace varnette::app
