/*
 * Turns the card's rectangle into a height and margins: in a window 1000 wide, a card ending at x
 * 980 leaves a right margin of 20.
 */
#include "app/common/overlay/desktop_side_panel_placement.h"

namespace varnette::app {

DesktopSidePanelPlacement DesktopSidePanelPlacement::resolve(const QSizeF& window,
                                                             const std::optional<QRectF>& host) {
    if (!host) {
        return {};
    }
    return {host->height(), host->top(), window.width() - host->right()};
}

} // namespace varnette::app
