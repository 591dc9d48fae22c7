#pragma once

#include <QString>

namespace varnette::app {

// The transient status the screens show while an item loads, buffers or has failed.
// Never stored.
enum class PlayerStatusHint { resolvingAudio, connectingStream, loadingCache, buffering, error };

// "PlayerStatusHint." and the value's name.
QString toString(PlayerStatusHint hint);

} // namespace varnette::app
