import QtQuick
import Varnette

// A newer release: its name, its notes, "稍后" and "前往更新". Closing it without a button
// answers -1.
SettingDialogFrame {
    id: root

    property string notes: ""
    signal answered(int answer)

    cardWidth: 468
    maxContentHeight: 420
    onDismissed: answered(-1)

    Column {
        width: parent.width
        spacing: 8
        Text {
            text: "更新内容"
            textFormat: Text.PlainText
            font: Theme.text.titleSmall.font
            color: Theme.scheme.onSurface
        }
        TextEdit {
            width: parent.width
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            text: root.notes
            textFormat: TextEdit.PlainText
            font: Theme.text.bodyMedium.font
            color: Theme.scheme.onSurfaceVariant
            selectionColor: Qt.alpha(Theme.scheme.primary, 0.3)
        }
    }
    actions: [
        SettingButton {
            text: "稍后"
            outlined: true
            onClicked: root.answered(0)
        },
        SettingButton {
            text: "前往更新"
            onClicked: root.answered(1)
        }
    ]
}
