#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace varnette::app {

// Rounded corners for a cached image, drawn into the decoded picture so that a row shows one
// plain image: no mask layer and no effect pass per cover. `box` is the size the image is
// drawn at and `radius` its corner radius, both in device pixels.
struct ImageRounding {
    QSize box;
    double radius = 0;

    bool operator==(const ImageRounding&) const = default;
};

// The rounding of an image drawn at `width` by `height` logical pixels with `cornerRadius`;
// none when there is nothing to round or no box to round it in yet.
std::optional<ImageRounding> imageRoundingFor(double width, double height, double cornerRadius,
                                              double devicePixelRatio);

// The provider id's mark for a rounding, "rounded/<radius>/<width>x<height>/", so that each
// radius and box is an image of its own in Qt's pixmap cache. No base64url text holds a "/".
QString imageRoundingMark(const ImageRounding& rounding);

// Reads the mark at the start of `id`: the rounding and the length of the mark, or none.
struct ReadImageRounding {
    ImageRounding rounding;
    qsizetype length = 0;
};
std::optional<ReadImageRounding> readImageRoundingMark(const QString& id);

// `image` as it is drawn in its box: cropped to the box's shape around its centre when
// `cover` (a cropping fill), then its corners made transparent along an antialiased arc one
// device pixel wide. A fitted image gets the corners of the picture it draws.
QImage roundedImage(const QImage& image, const ImageRounding& rounding, bool cover);

} // namespace varnette::app
