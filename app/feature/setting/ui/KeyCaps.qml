import QtQuick
import Varnette

// A key combination drawn as key caps.
Row {
    id: root

    property var keys: []

    spacing: 4

    Repeater {
        model: root.keys
        Rectangle {
            required property string modelData
            width: Math.max(28, label.implicitWidth + 14)
            height: 26
            radius: 6
            color: Theme.scheme.surfaceContainerHighest
            border.width: 1
            border.color: Theme.scheme.outlineVariant
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 3
                radius: 6
                color: Qt.alpha(Theme.scheme.outline, 0.25)
            }
            Text {
                id: label
                anchors.centerIn: parent
                text: modelData
                textFormat: Text.PlainText
                font: Theme.text.labelMedium.font
                color: Theme.scheme.onSurface
            }
        }
    }
}
