#pragma once

#include "app/core/host_plugins/second_audio_player_plugin.h"

namespace varnette::host {

// Registered and silent: the application plays everything through libmpv.
class IdleSecondAudioPlayer : public app::SecondAudioPlayerPlugin {
public:
    using app::SecondAudioPlayerPlugin::SecondAudioPlayerPlugin;
    ~IdleSecondAudioPlayer() override;
};

} // namespace varnette::host
