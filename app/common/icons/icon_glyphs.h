#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// The application's own glyphs ("VarnetteIcons"), code points from 0xE000.
inline constexpr int kPlayTriangleGlyph = 0xE000;
inline constexpr int kCommentBubbleGlyph = 0xE001;
inline constexpr int kPartSelectorGlyph = 0xE002;
// A house drawn as an outline: the narrow layout's home tab while another tab is selected.
inline constexpr int kHomeOutlineGlyph = 0xE003;

// The SVG path data of a glyph, in a 24×24 box, read once from the glyph's SVG file in the
// resources; "" for an unknown code point.
QString iconGlyphPath(int glyph);

// The glyphs for QML, which draws their paths filled in any colour.
class IconGlyphs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString path(int glyph) const { return iconGlyphPath(glyph); }
};

} // namespace varnette::app
