import QtQuick
import Varnette

// The quality of the playing stream as a tiny outlined label. As the icon of a button it takes
// the button's icon colour, so it looks like the icons beside it, enabled or disabled.
Item {
    id: root

    property string label: "HQ"
    property color color: PlayerControlRules.badgeColor(Theme.scheme)

    implicitWidth: text.implicitWidth + 6
    implicitHeight: text.implicitHeight + 2

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "transparent"
        border.width: 1.4
        border.color: root.color
    }

    Text {
        id: text
        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 10
        font.weight: Font.Black
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1
        color: root.color
    }
}
