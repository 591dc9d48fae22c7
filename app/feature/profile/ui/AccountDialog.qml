import QtQuick
import QtQuick.Controls
import Varnette

// An alert dialog of the account screens: a title, a plain text or a name field (at most 24
// characters, focused at once), "取消" and a filled confirm button. `finished` carries the
// answer: the field's text or true, and undefined for a cancel.
Rectangle {
    id: root

    property string title
    property string message
    // A field instead of the message when set.
    property bool asksForName: false
    property string hint
    property string initialValue
    property string confirmLabel: "确定"
    property string confirmKind: "filled"

    signal finished(var answer)

    objectName: "accountDialog"
    width: 360
    implicitHeight: body.implicitHeight + 48
    radius: 24
    color: Theme.scheme.surfaceContainerHigh

    Column {
        id: body
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 16

        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.headlineSmall.fontSize
            color: Theme.scheme.onSurface
        }
        Text {
            visible: !root.asksForName
            width: parent.width
            wrapMode: Text.Wrap
            text: root.message
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.bodyMedium.fontSize
            color: Theme.scheme.onSurfaceVariant
        }
        Column {
            visible: root.asksForName
            width: parent.width
            spacing: 4

            Rectangle {
                width: parent.width
                height: 48
                radius: 8
                color: "transparent"
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? Theme.scheme.primary : Theme.scheme.outline

                TextInput {
                    id: field
                    objectName: "nameField"
                    activeFocusOnTab: true
                    Accessible.name: root.hint
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    verticalAlignment: TextInput.AlignVCenter
                    clip: true
                    text: root.initialValue
                    maximumLength: 24
                    selectByMouse: true
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.bodyLarge.fontSize
                    color: Theme.scheme.onSurface
                    Component.onCompleted: {
                        if (root.asksForName)
                            forceActiveFocus()
                    }
                    onAccepted: root.finished(text)
                    Keys.onEscapePressed: root.finished(undefined)

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: field.text === ""
                        text: root.hint
                        textFormat: Text.PlainText
                        font: field.font
                        color: Theme.scheme.onSurfaceVariant
                    }
                }
            }
            Text {
                anchors.right: parent.right
                text: field.text.length + "/24"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodySmall.fontSize
                color: Theme.scheme.onSurfaceVariant
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            AccountButton {
                objectName: "dialogCancel"
                kind: "text"
                text: "取消"
                action: () => root.finished(undefined)
            }
            AccountButton {
                objectName: "dialogConfirm"
                kind: root.confirmKind
                text: root.confirmLabel
                action: () => root.finished(root.asksForName ? field.text : true)
            }
        }
    }
}
