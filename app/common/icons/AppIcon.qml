import QtQuick
import QtQuick.Shapes
import Varnette

// An icon: a Material Icons ligature (`name`) or one of our own glyphs (`glyph`), drawn in
// `color` at `size` logical pixels.
Item {
    id: root

    property string name: ""
    property int glyph: 0
    property real size: 24
    property color color: Theme.scheme.onSurface

    implicitWidth: size
    implicitHeight: size

    Text {
        anchors.centerIn: parent
        visible: root.glyph === 0 && root.name !== ""
        text: root.name
        textFormat: Text.PlainText
        font.family: "Material Icons"
        font.pixelSize: root.size
        color: root.color
    }

    Shape {
        visible: root.glyph !== 0
        width: 24
        height: 24
        scale: root.size / 24
        transformOrigin: Item.TopLeft
        // Multisampled so the edges stay smooth at any size.
        layer.enabled: visible
        layer.samples: 4
        layer.smooth: true

        ShapePath {
            fillColor: root.color
            strokeColor: "transparent"
            strokeWidth: 0
            PathSvg { path: root.glyph !== 0 ? IconGlyphs.path(root.glyph) : "" }
        }
    }
}
