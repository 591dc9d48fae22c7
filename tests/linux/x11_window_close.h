#pragma once

// The close button as a window manager presses it: WM_DELETE_WINDOW sent to the window
// (xdotool's windowclose destroys the window instead, which no close handler sees).
#include <cstdint>

namespace varnette::app::testing {

bool requestWindowClose(std::uint32_t window);

} // namespace varnette::app::testing
