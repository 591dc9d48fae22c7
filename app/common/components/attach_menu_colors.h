#pragma once

#include "platform/color/color_scheme.h"

#include <QColor>

namespace varnette::app {

// A menu row's icon, label and check mark.
QColor attachMenuRowColor(const color::ColorScheme& scheme, bool selected);
// A menu row's background: the highest surface container at 72 % while hovered, else none.
QColor attachMenuRowBackground(const color::ColorScheme& scheme, bool hovered);
// The 1-pixel line between two rows.
QColor attachMenuDividerColor(const color::ColorScheme& scheme);

} // namespace varnette::app
