/*
 * Tests a window frame against each screen's usable area; the slightest overlap is enough, but
 * merely touching an edge is not.
 */
#include "app/core/desktop/desktop_window_placement.h"

namespace varnette::app {

bool frameMeetsAvailableArea(const QRectF& frame, const QList<ScreenInfo>& screens) {
    if (screens.isEmpty()) {
        return true;
    }
    for (const ScreenInfo& screen : screens) {
        if (screen.availableArea.intersects(frame)) {
            return true;
        }
    }
    return false;
}

} // namespace varnette::app
