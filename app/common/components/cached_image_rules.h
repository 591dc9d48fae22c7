#pragma once

#include "platform/cache/image_size.h"

#include <QSize>
#include <QString>
#include <optional>

namespace varnette::app {

// Cached images are decoded and kept on disk between these sizes, in device pixels.
inline constexpr int kMinImageCacheExtent = 240;
inline constexpr int kMaxImageCacheExtent = 720;

// Marks a "cached" provider id whose image is decoded to cover its box. No base64url text
// holds a "/", so the mark cannot be read as part of an address.
inline const QString kCoverImageIdPrefix = QStringLiteral("cover/");

// The address as shown: trimmed, "" without one.
QString trimmedImageAddress(const std::optional<QString>& address);

// The decode and disk-cache extent of one side: none for an absent, infinite, NaN or
// non-positive side; else ceil(side × ratio) kept within 240..720.
std::optional<int> imageCacheExtent(std::optional<double> side, double devicePixelRatio);

// Both sides' extents as the cache manager's target size.
cache::ImageSize imageCacheSize(std::optional<double> width, std::optional<double> height,
                                double devicePixelRatio);

// The size that an image of `original` pixels is decoded at so that it covers `box` (a side of
// 0 or less is not given), as a cropping fill mode draws it: the aspect ratio kept, never
// enlarged. Empty (decode as it is) when the image is no larger or nothing is given.
cache::ImageSize coverImageSize(const QSize& box, const QSize& original);

// Only absolute http(s) addresses with a host are fetched.
bool isFetchableImageAddress(const QString& address);

} // namespace varnette::app
