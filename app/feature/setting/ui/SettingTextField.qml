import QtQuick
import Varnette

// A labelled one-line text field of the settings pages, with an optional item in front.
Column {
    id: root

    property string label: ""
    property alias text: input.text
    property string hint: ""
    property bool secret: false
    property alias prefix: prefixHolder.data
    property real prefixWidth: 0
    signal edited

    spacing: 6

    Text {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.text.labelMedium.font
        color: input.activeFocus ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
    }
    Rectangle {
        width: root.width
        height: 44
        radius: 10
        color: Theme.scheme.surfaceContainerHighest
        border.width: input.activeFocus ? 2 : 1
        border.color: input.activeFocus ? Theme.scheme.primary : Theme.scheme.outlineVariant
        opacity: root.enabled ? 1 : 0.6

        Item {
            id: prefixHolder
            x: 4
            width: root.prefixWidth
            height: parent.height
        }
        TextInput {
            id: input
            activeFocusOnTab: root.enabled
            Accessible.name: root.label
            anchors.left: prefixHolder.right
            anchors.right: parent.right
            anchors.leftMargin: root.prefixWidth > 0 ? 4 : 12
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            enabled: root.enabled
            selectByMouse: true
            echoMode: root.secret ? TextInput.Password : TextInput.Normal
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.bodyLarge.fontSize
            color: Theme.scheme.onSurface
            selectionColor: Qt.alpha(Theme.scheme.primary, 0.3)
            onTextEdited: root.edited()

            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: input.text === ""
                text: root.hint
                textFormat: Text.PlainText
                font: input.font
                color: Theme.scheme.outline
            }
        }
    }
}
