import QtQuick
import Varnette

// One row of the item sheet: an icon before its label, rounded.
Rectangle {
    id: root

    property string icon
    property string label

    signal tapped

    implicitHeight: 48
    radius: 12
    color: hover.hovered ? ComponentRules.withOpacity(Theme.scheme.onSurface, 0.06) : "transparent"

    HoverHandler { id: hover }
    TapHandler { onTapped: root.tapped() }

    AppIcon {
        id: glyph
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        name: root.icon
        size: 22
        color: Theme.scheme.onSurfaceVariant
    }
    Text {
        anchors.left: glyph.right
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.bodyLarge.fontSize
        color: Theme.scheme.onSurface
    }
}
