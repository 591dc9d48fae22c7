#pragma once

#include "platform/cache/image_size.h"

#include <QString>
#include <optional>

namespace varnette::app {

// Cached images are decoded and kept on disk between these sizes, in device pixels.
inline constexpr int kMinImageCacheExtent = 240;
inline constexpr int kMaxImageCacheExtent = 720;

// The address as shown: trimmed, "" without one.
QString trimmedImageAddress(const std::optional<QString>& address);

// The decode and disk-cache extent of one side: none for an absent, infinite, NaN or
// non-positive side; else ceil(side × ratio) kept within 240..720.
std::optional<int> imageCacheExtent(std::optional<double> side, double devicePixelRatio);

// Both sides' extents as the cache manager's target size.
cache::ImageSize imageCacheSize(std::optional<double> width, std::optional<double> height,
                                double devicePixelRatio);

// Only absolute http(s) addresses with a host are fetched.
bool isFetchableImageAddress(const QString& address);

} // namespace varnette::app
