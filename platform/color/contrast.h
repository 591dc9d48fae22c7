#pragma once

#include <QRgb>

// WCAG contrast ratios, from 1 (equal) to 21 (black on white).
namespace varnette::color {

double contrastRatioOfTones(double toneA, double toneB);
double contrastRatio(QRgb a, QRgb b);

} // namespace varnette::color
