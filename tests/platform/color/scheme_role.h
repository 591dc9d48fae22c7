#pragma once

#include "platform/color/color_scheme.h"
#include "tests/platform/color/hex_text.h"

#include <QMetaProperty>
#include <string>

namespace varnette::color {

// A role's colour looked up by its name, so tables can name roles.
inline QRgb roleRgb(const ColorScheme& scheme, const char* role) {
    const QMetaObject& meta = ColorScheme::staticMetaObject;
    const int index = meta.indexOfProperty(role);
    return index < 0 ? 0 : meta.property(index).readOnGadget(&scheme).value<QColor>().rgba();
}

inline std::string roleHex(const ColorScheme& scheme, const char* role) {
    return hexOf(roleRgb(scheme, role));
}

} // namespace varnette::color
