#pragma once

#include "platform/state/provider_container.h"

#include <chrono>

namespace varnette::app {

// Stops the player and saves its queue as the application quits, while the container and the
// local store are still open. Qt's event loop has ended by then, so the shutdown runs in a
// local one, for at most `limit`; a failure or a time-out is logged, never thrown, so that the
// rest of the quit goes on.
void shutdownPlayerAtQuit(state::ProviderContainer& container,
                          std::chrono::milliseconds limit = std::chrono::seconds(3));

} // namespace varnette::app
