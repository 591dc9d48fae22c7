/*
 * Keeps the pop-over animation default in one file-local flag, true until the setter changes it.
 */
#include "app/common/overlay/overlay_defaults.h"

namespace varnette::app {

namespace {
bool popoverAnimated = true;
} // namespace

bool OverlayDefaults::anchoredPopoverAnimated() {
    return popoverAnimated;
}

void OverlayDefaults::setAnchoredPopoverAnimated(bool animated) {
    popoverAnimated = animated;
}

} // namespace varnette::app
