#pragma once

#include <QColor>
#include <QRgb>
#include <string>

namespace varnette::color {

// A colour as #aarrggbb text, so failures read as colours.
inline std::string hexOf(QRgb argb) {
    return QColor::fromRgba(argb).name(QColor::HexArgb).toStdString();
}

} // namespace varnette::color
