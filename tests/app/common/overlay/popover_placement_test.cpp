/*
 * Checks that placeAboveAnchor centres a popover over its anchor and holds it inside the window.
 */
#include "app/common/overlay/popover_placement.h"

#include <gtest/gtest.h>

using namespace varnette::app;

namespace {

// A 142 x 146 menu over a 30 x 30 button, gap 8, in a 1050 x 700 window.
TEST(PopoverPlacement, CentresAboveTheAnchorAndStaysInsideTheWindow) {
    struct Case {
        const char* name;
        QRectF anchor;
        QSizeF size;
        QPointF expected;
    };
    const QSizeF window(1050, 700);
    const QSizeF menu(142, 146);
    // For the button at 500, x = 500 + 15 - 71 = 444 and y = 600 - 8 - 146 = 446. Near the right
    // edge x would be 974 and is held to 1050 - 142 = 908. A size beyond the window starts at 0.
    const Case cases[] = {
        {"room on every side", {500, 600, 30, 30}, menu, {444, 446}},
        {"near the left edge", {10, 600, 30, 30}, menu, {0, 446}},
        {"near the right edge", {1030, 600, 30, 30}, menu, {908, 446}},
        {"no room above", {500, 100, 30, 30}, menu, {444, 0}},
        {"wider and taller than the window", {500, 600, 30, 30}, {1200, 800}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeAboveAnchor(c.anchor, c.size, 8, window), c.expected);
    }
}

} // namespace
