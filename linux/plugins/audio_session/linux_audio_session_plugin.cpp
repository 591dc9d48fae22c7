/*
 * Gives the audio session plug-in its out-of-line destructor, nothing more.
 */
#include "linux/plugins/audio_session/linux_audio_session_plugin.h"

namespace varnette::host {

LinuxAudioSessionPlugin::~LinuxAudioSessionPlugin() = default;

} // namespace varnette::host
