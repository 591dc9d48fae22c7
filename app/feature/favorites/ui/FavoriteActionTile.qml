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
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.focusable: true
    Accessible.onPressAction: root.tapped()
    Keys.onSpacePressed: root.tapped()
    Keys.onReturnPressed: root.tapped()
    Keys.onEnterPressed: root.tapped()
    FocusRing { cornerRadius: root.radius }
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
