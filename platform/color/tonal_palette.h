#pragma once

#include <QRgb>
#include <QString>
#include <map>

namespace varnette::color {

// All tones of one hue at one chroma; each colour is solved once and then kept.
class TonalPalette {
public:
    TonalPalette(double hue, double chroma);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    // Tone 0 is black and 100 white; chroma drops where the gamut does not reach it.
    QRgb tone(double tone) const;

    QString toString() const;
    bool operator==(const TonalPalette& other) const {
        return m_hue == other.m_hue && m_chroma == other.m_chroma;
    }

private:
    double m_hue;
    double m_chroma;
    mutable std::map<double, QRgb> m_cache;
};

} // namespace varnette::color
