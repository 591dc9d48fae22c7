/*
 * Works out which image addresses can be fetched and how large their pictures are decoded. The
 * extent functions size a picture from its box alone, while coverImageSize also needs the
 * picture's own size.
 */
#include "app/common/components/cached_image_rules.h"

#include <QUrl>
#include <algorithm>
#include <cmath>

namespace varnette::app {

QString trimmedImageAddress(const std::optional<QString>& address) {
    return address ? address->trimmed() : QString();
}

std::optional<int> imageCacheExtent(std::optional<double> side, double devicePixelRatio) {
    if (!side || !std::isfinite(*side) || *side <= 0) {
        return std::nullopt;
    }
    // A pixel ratio that is not a positive finite number counts as 1.
    const double ratio =
        std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1;
    const double pixels = std::ceil(*side * ratio);
    // Clamped while still a double, so a huge product cannot overflow the int. A side of 100 at
    // ratio 1.5 gives 150, raised to 240.
    return static_cast<int>(
        std::clamp(pixels, double(kMinImageCacheExtent), double(kMaxImageCacheExtent)));
}

cache::ImageSize imageCacheSize(std::optional<double> width, std::optional<double> height,
                                double devicePixelRatio) {
    return {imageCacheExtent(width, devicePixelRatio), imageCacheExtent(height, devicePixelRatio)};
}

cache::ImageSize coverImageSize(const QSize& box, const QSize& original) {
    if (original.width() <= 0 || original.height() <= 0) {
        return {};
    }
    // The larger ratio wins, so both sides are covered: a 100 by 100 box over 400 by 200 pixels
    // gives 0.25 and 0.5, hence 200 by 100.
    double scale = 0;
    if (box.width() > 0) {
        scale = std::max(scale, double(box.width()) / original.width());
    }
    if (box.height() > 0) {
        scale = std::max(scale, double(box.height()) / original.height());
    }
    if (scale <= 0 || scale >= 1) {
        return {};
    }
    const auto side = [scale](int pixels) {
        return std::max(1, static_cast<int>(std::ceil(pixels * scale)));
    };
    return {side(original.width()), side(original.height())};
}

bool isFetchableImageAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace varnette::app
