import QtQuick
import Varnette

// The narrow shell's update check: silent, once, shortly after the shell is first drawn; the
// update dialog shows over the shell only when a newer release is offered.
Item {
    id: root

    readonly property alias prompt: prompt

    objectName: "silentUpdateCheck"

    UpdatePrompt {
        id: prompt
        Component.onCompleted: scheduleSilentCheck(root)
        // Made when first needed and kept: an answer's click ends inside the dialog.
        onDialogChanged: if (dialogShown) dialog.active = true
    }

    Loader {
        id: dialog
        anchors.fill: parent
        active: false
        sourceComponent: UpdateDialog {
            visible: prompt.dialogShown
            title: prompt.title
            notes: prompt.notes
            onAnswered: answer => prompt.answer(answer)
        }
    }
}
