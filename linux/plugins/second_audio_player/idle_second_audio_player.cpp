/*
 * Defines just the destructor, out of line; behaviour comes from the base.
 */
#include "linux/plugins/second_audio_player/idle_second_audio_player.h"

namespace varnette::host {

IdleSecondAudioPlayer::~IdleSecondAudioPlayer() = default;

} // namespace varnette::host
