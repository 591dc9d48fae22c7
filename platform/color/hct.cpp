/*
 * Converts between sRGB and HCT, reading hue and chroma from CAM16 and leaving the way back to the
 * solver.
 */
#include "platform/color/hct.h"

#include "platform/color/cam16.h"
#include "platform/color/hct_solver.h"
#include "platform/color/srgb.h"

namespace varnette::color {

Hct Hct::fromArgb(QRgb argb) {
    const Cam16 cam = cam16FromArgb(argb);
    // The tone is L*, computed from luminance alone, and not the CAM16 lightness j.
    return {cam.hue, cam.chroma, lstarFromArgb(argb)};
}

QRgb Hct::toArgb() const {
    return solveHct(hue, chroma, tone);
}

QString Hct::toString() const {
    return QStringLiteral("Hct(hue=%1, chroma=%2, tone=%3)").arg(hue).arg(chroma).arg(tone);
}

} // namespace varnette::color
