import QtQuick
import Varnette

// The status line: the player's hint as text (the error's own message for a failure), in the
// error colour while an error message is set, else in the primary colour; nothing without a
// hint.
Item {
    id: root

    property string text: ""
    property bool isError: false

    implicitHeight: text === "" ? 0 : label.implicitHeight
    Text {
        id: label
        anchors.left: parent.left
        anchors.right: parent.right
        visible: root.text !== ""
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        color: root.isError ? Theme.scheme.error : ComponentRules.withOpacity(Theme.scheme.primary, 0.88)
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.bodySmall.fontSize
    }
}
