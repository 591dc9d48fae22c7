/*
 * Adds up the room the mini player takes at the bottom of a window, in layers: the gap below the
 * player, then its height, then 16 of page spacing. bottomPageSpacerHeight chooses one of the two
 * sums by page type.
 */
#include "app/common/components/bottom_height_helper.h"

#include "app/common/screen_util.h"

namespace varnette::app {

namespace BottomHeightHelper {

double miniPlayerBottomPaddingWithBottomBar(double bottomInset,
                                            std::optional<double> bottomBarOffset) {
    // A given offset replaces the inset entirely: 34 gives 34 + 60 + 10 = 104.
    if (bottomBarOffset) {
        return *bottomBarOffset + 60 + 10;
    }
    return bottomInset > 0 ? bottomInset + 60 + 10 : 80;
}

double miniPlayerOccupiedHeightWithBottomBar(double bottomInset) {
    return miniPlayerBottomPaddingWithBottomBar(bottomInset) + kMiniPlayerHeight;
}

double miniPlayerOccupiedHeightWithoutBottomBar(double bottomInset) {
    return bottomInset + 20 + kMiniPlayerHeight;
}

double tabPageBottomSpacing(double bottomInset) {
    // With no inset this is 80 + 56 + 16 = 152.
    return miniPlayerOccupiedHeightWithBottomBar(bottomInset) + 16;
}

double overlayPageBottomSpacing(double bottomInset) {
    // With no inset this is 20 + 56 + 16 = 92.
    return miniPlayerOccupiedHeightWithoutBottomBar(bottomInset) + 16;
}

} // namespace BottomHeightHelper

double bottomPageSpacerHeight(BottomPageSpacerType type, double windowWidth, double bottomInset) {
    if (ScreenUtil::shouldUseDesktopShell(windowWidth)) {
        return 0;
    }
    return type == BottomPageSpacerType::overlay
               ? BottomHeightHelper::overlayPageBottomSpacing(bottomInset)
               : BottomHeightHelper::tabPageBottomSpacing(bottomInset);
}

BottomPageSpacerType bottomPageSpacerTypeFromText(const QString& text) {
    return text == QLatin1String("overlay") ? BottomPageSpacerType::overlay
                                            : BottomPageSpacerType::tab;
}

} // namespace varnette::app
