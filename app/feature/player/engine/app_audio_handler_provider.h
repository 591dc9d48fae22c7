#pragma once

#include "app/feature/player/engine/player_audio_service.h"
#include "platform/state/provider.h"

namespace varnette::app {

// The process's media session handler, for the whole run. Reading it before
// PlayerAudioService::initialize throws AudioServiceStateError.
inline const state::Provider<AppAudioHandler*> appAudioHandlerProvider{
    "appAudioHandlerProvider",
    [](state::ProviderRef&) -> AppAudioHandler* { return &PlayerAudioService::handler(); }};

} // namespace varnette::app
