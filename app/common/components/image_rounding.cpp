/*
 * A rounding is worked out from logical sizes, written as text at the head of an image id, read
 * back from it and then applied to the decoded picture. No state is shared: the text of the mark
 * is the only link between its writer and its reader, so a change to one needs the same change in
 * the other. Sizes stay in device pixels until roundedImage converts the radius to the picture's
 * own pixels.
 */
#include "app/common/components/image_rounding.h"

#include <QRect>
#include <algorithm>
#include <cmath>

namespace varnette::app {

namespace {

const QString kRoundedMark = QStringLiteral("rounded/");

bool isPositive(double value) {
    return std::isfinite(value) && value > 0;
}

// The part of `image` a cropping fill draws in a box of `box`'s shape: the middle.
QRect coveredPart(const QSize& image, const QSize& box) {
    const double boxWidth = box.width();
    const double boxHeight = box.height();
    // Cross products compare the two shapes without dividing. A 300x200 image in a 100x100 box is
    // too wide, so it keeps 200 columns starting at x = 50.
    if (image.width() * boxHeight > image.height() * boxWidth) {
        const int width =
            std::max(1, static_cast<int>(std::lround(image.height() * boxWidth / boxHeight)));
        return {(image.width() - width) / 2, 0, width, image.height()};
    }
    const int height =
        std::max(1, static_cast<int>(std::lround(image.width() * boxHeight / boxWidth)));
    return {0, (image.height() - height) / 2, image.width(), height};
}

// Premultiplied colour must shrink along with its alpha, so all four channels take the same
// factor; adding 127 rounds to the nearest value.
QRgb scaled(QRgb premultiplied, int alpha) {
    const auto part = [alpha](int channel) { return (channel * alpha + 127) / 255; };
    return qRgba(part(qRed(premultiplied)), part(qGreen(premultiplied)), part(qBlue(premultiplied)),
                 part(qAlpha(premultiplied)));
}

} // namespace

std::optional<ImageRounding> imageRoundingFor(double width, double height, double cornerRadius,
                                              double devicePixelRatio) {
    if (!isPositive(width) || !isPositive(height) || !isPositive(cornerRadius)) {
        return std::nullopt;
    }
    const double ratio = isPositive(devicePixelRatio) ? devicePixelRatio : 1;
    // A 48x48 image at ratio 1.25 gets a 60x60 box, and a corner radius of 8 becomes 10. At least
    // one pixel a side keeps the box from being empty.
    const QSize box(std::max(1, static_cast<int>(std::lround(width * ratio))),
                    std::max(1, static_cast<int>(std::lround(height * ratio))));
    // As a rounded rectangle does, a radius beyond half the short side makes a full round end;
    // tenths of a pixel keep the ids few.
    const double radius =
        std::round(std::min(cornerRadius * ratio, std::min(box.width(), box.height()) / 2.0) * 10) /
        10;
    // A tiny radius can round to zero: 0.04 device pixels does, and then there is nothing to draw.
    if (radius <= 0) {
        return std::nullopt;
    }
    return ImageRounding{box, radius};
}

QString imageRoundingMark(const ImageRounding& rounding) {
    return kRoundedMark + QString::number(rounding.radius) + u'/' +
           QString::number(rounding.box.width()) + u'x' + QString::number(rounding.box.height()) +
           u'/';
}

std::optional<ReadImageRounding> readImageRoundingMark(const QString& id) {
    if (!id.startsWith(kRoundedMark)) {
        return std::nullopt;
    }
    // In "rounded/10/60x60/abc" the radius ends at index 10 and the box at 16, so the length is 17
    // and the rest of the id starts at "abc".
    const qsizetype radiusEnd = id.indexOf(u'/', kRoundedMark.size());
    const qsizetype boxEnd = radiusEnd < 0 ? -1 : id.indexOf(u'/', radiusEnd + 1);
    if (boxEnd < 0) {
        return std::nullopt;
    }
    bool radiusRead = false;
    const double radius =
        id.mid(kRoundedMark.size(), radiusEnd - kRoundedMark.size()).toDouble(&radiusRead);
    const QStringList sides = id.mid(radiusEnd + 1, boxEnd - radiusEnd - 1).split(u'x');
    bool widthRead = false;
    bool heightRead = false;
    const int width = sides.size() == 2 ? sides[0].toInt(&widthRead) : 0;
    const int height = sides.size() == 2 ? sides[1].toInt(&heightRead) : 0;
    // A side that fails to parse or is not positive rejects the whole mark, so callers get a
    // usable box or none.
    if (!radiusRead || !widthRead || !heightRead || !isPositive(radius) || width <= 0 ||
        height <= 0) {
        return std::nullopt;
    }
    return ReadImageRounding{{QSize(width, height), radius}, boxEnd + 1};
}

QImage roundedImage(const QImage& image, const ImageRounding& rounding, bool cover) {
    if (image.isNull() || rounding.box.isEmpty() || !isPositive(rounding.radius)) {
        return image;
    }
    QImage picture = image;
    // How many of the picture's pixels one device pixel of the box shows.
    double pixelsPerDevicePixel = 0;
    if (cover) {
        const QRect part = coveredPart(image.size(), rounding.box);
        if (part != image.rect()) {
            picture = image.copy(part);
        }
        // A crop 200 pixels wide in a box of 100 gives 2. The crop already has the box's shape, so
        // the width alone decides.
        pixelsPerDevicePixel = double(picture.width()) / rounding.box.width();
    } else {
        // A fitted picture is scaled by the tighter side: 400x200 in a 100x100 box shrinks to a
        // quarter, which gives 4.
        pixelsPerDevicePixel = 1 / std::min(double(rounding.box.width()) / image.width(),
                                            double(rounding.box.height()) / image.height());
    }
    // The loop below reads pixels as 32-bit QRgb and scales them as premultiplied, so it depends
    // on this format.
    picture = std::move(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);

    const int width = picture.width();
    const int height = picture.height();
    // Capping at half the short side, together with skipping pixels at or past the arc's centre,
    // keeps the four mirrored pixels distinct, so none is faded twice.
    const double radius =
        std::min(rounding.radius * pixelsPerDevicePixel, std::min(width, height) / 2.0);
    const int reach = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < std::min(reach, height); ++y) {
        const double dy = radius - (y + 0.5);
        if (dy <= 0) {
            continue;
        }
        for (int x = 0; x < std::min(reach, width); ++x) {
            const double dx = radius - (x + 0.5);
            if (dx <= 0) {
                continue;
            }
            // The ramp is one device pixel wide, centred on the arc. With radius 10 and a scale of
            // 1, pixel (3, 2) lies about 9.92 from the centre, so its coverage is 0.58 and its
            // alpha 147.
            const double coverage =
                std::clamp((radius - std::hypot(dx, dy)) / pixelsPerDevicePixel + 0.5, 0.0, 1.0);
            if (coverage >= 1) {
                continue;
            }
            const int alpha = static_cast<int>(std::lround(coverage * 255));
            // The same distance in all four corners.
            for (const QPoint corner :
                 {QPoint(x, y), QPoint(width - 1 - x, y), QPoint(x, height - 1 - y),
                  QPoint(width - 1 - x, height - 1 - y)}) {
                // The non-const scanLine detaches data still shared with the caller's image, which
                // therefore stays unchanged.
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(corner.y()));
                line[corner.x()] = scaled(line[corner.x()], alpha);
            }
        }
    }
    return picture;
}

} // namespace varnette::app
