#pragma once

#include "app/core/host_plugins/audio_session_plugin.h"

namespace varnette::host {

// The audio session on Linux. The desktop has no standard source of interruption or
// becoming-noisy events (the sound servers route and mix streams but announce neither), so
// this plug-in never emits and the player is never paused on the system's behalf.
class LinuxAudioSessionPlugin : public app::AudioSessionPlugin {
public:
    using app::AudioSessionPlugin::AudioSessionPlugin;
    ~LinuxAudioSessionPlugin() override;
};

} // namespace varnette::host
