#pragma once

namespace varnette::app {

// How long an animated anchored pop-over takes to grow in from its bottom centre.
inline constexpr int kPopoverEntryDurationMs = 200;

// The overlay's process-wide defaults. The overlay on its own animates anchored pop-overs;
// start-up turns that off, so they open and close at once unless a pop-over asks otherwise.
class OverlayDefaults {
public:
    static bool anchoredPopoverAnimated();
    static void setAnchoredPopoverAnimated(bool animated);
};

} // namespace varnette::app
