#pragma once

#include <QRgb>
#include <QString>

namespace varnette::color {

// Hue and chroma of CAM16 with the tone (CIE L*) of CIE L*a*b*.
struct Hct {
    double hue = 0;
    double chroma = 0;
    double tone = 0;

    static Hct fromArgb(QRgb argb);
    // The sRGB colour nearest this one: exact hue and tone, chroma reduced to the gamut.
    QRgb toArgb() const;

    QString toString() const;
    bool operator==(const Hct&) const = default;
};

} // namespace varnette::color
