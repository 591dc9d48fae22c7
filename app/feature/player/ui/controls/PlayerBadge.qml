import QtQuick
import Varnette

// A small text badge: grey text on translucent white.
Rectangle {
    property string text: ""

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    radius: height / 2
    color: ComponentRules.withOpacity("white", 0.32)
    Text {
        id: label
        anchors.centerIn: parent
        text: parent.text
        textFormat: Text.PlainText
        color: Theme.scheme.onSurfaceVariant
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.labelSmall.fontSize
    }
}
