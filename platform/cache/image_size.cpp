/*
 * Works out the size an image shrinks to within a box whose sides are optional. The calculation
 * and the text form read the sides through width() and height(), which drop values below 1; the
 * defaulted comparison sees the raw fields, so there a side of 0 differs from an absent one.
 */
#include "platform/cache/image_size.h"

#include <algorithm>
#include <cmath>

namespace varnette::cache {

namespace {

std::optional<int> given(const std::optional<int>& side) {
    return side && *side >= 1 ? side : std::nullopt;
}

QString describedSide(const std::optional<int>& side) {
    return side ? QString::number(*side) : QStringLiteral("any");
}

} // namespace

std::optional<int> ImageSize::width() const {
    return given(maxWidth);
}

std::optional<int> ImageSize::height() const {
    return given(maxHeight);
}

std::optional<QSize> ImageSize::fitted(const QSize& original) const {
    // An original without a valid size ends here too, which keeps zero out of the divisions below.
    if (isEmpty() || original.isEmpty()) {
        return std::nullopt;
    }
    double scale = 1.0;
    if (const auto w = width()) {
        scale = std::min(scale, static_cast<double>(*w) / original.width());
    }
    if (const auto h = height()) {
        scale = std::min(scale, static_cast<double>(*h) / original.height());
    }
    // The smaller ratio wins, so both sides fit: 4000 x 3000 in a 1000 x 600 box gives min(0.25,
    // 0.2) = 0.2, hence 800 x 600.
    if (scale >= 1.0) {
        return std::nullopt;
    }
    const auto scaled = [scale](int side) {
        // For 5000 x 2 at a width of 100 the scale is 0.02 and the height rounds to 0; the floor
        // of 1 keeps the size usable.
        return std::max(1, static_cast<int>(std::lround(side * scale)));
    };
    return QSize(scaled(original.width()), scaled(original.height()));
}

QString ImageSize::toString() const {
    return QStringLiteral("ImageSize(%1 x %2)")
        .arg(describedSide(width()), describedSide(height()));
}

} // namespace varnette::cache
