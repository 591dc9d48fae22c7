/*
 * Solves a colour on the first request for a tone and answers repeats of that exact double from a
 * map that only grows, so calls on one palette must not overlap.
 */
#include "platform/color/tonal_palette.h"

#include "platform/color/hct_solver.h"

namespace varnette::color {

TonalPalette::TonalPalette(double hue, double chroma)
    : m_hue(hue)
    , m_chroma(chroma) {}

QRgb TonalPalette::tone(double tone) const {
    const auto found = m_cache.find(tone);
    if (found != m_cache.end()) {
        return found->second;
    }
    const QRgb argb = solveHct(m_hue, m_chroma, tone);
    m_cache.emplace(tone, argb);
    return argb;
}

QString TonalPalette::toString() const {
    return QStringLiteral("TonalPalette(hue=%1, chroma=%2)").arg(m_hue).arg(m_chroma);
}

} // namespace varnette::color
