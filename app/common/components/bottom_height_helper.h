#pragma once

#include <QString>
#include <optional>

namespace varnette::app {

// Which chrome a page's end must clear in the narrow layout.
enum class BottomPageSpacerType { tab, overlay };

// Heights around the narrow layout's mini player (56 high), in logical pixels, from the
// window's bottom inset. Linux desktop windows have no bottom inset: callers pass 0.
namespace BottomHeightHelper {

inline constexpr double kMiniPlayerHeight = 56;

double miniPlayerBottomPaddingWithBottomBar(double bottomInset,
                                            std::optional<double> bottomBarOffset = std::nullopt);
double miniPlayerOccupiedHeightWithBottomBar(double bottomInset);
double miniPlayerOccupiedHeightWithoutBottomBar(double bottomInset);
double tabPageBottomSpacing(double bottomInset);
double overlayPageBottomSpacing(double bottomInset);

} // namespace BottomHeightHelper

// The height of a page-end spacer: none in the desktop layout (from 960 wide), else the
// spacing of its type.
double bottomPageSpacerHeight(BottomPageSpacerType type, double windowWidth, double bottomInset);

// "overlay" is the overlay type; any other text the tab type.
BottomPageSpacerType bottomPageSpacerTypeFromText(const QString& text);

} // namespace varnette::app
