import QtQuick
import Varnette

// The narrow shell's update check: silent, once in this item's life, shortly after `screen`
// is first drawn; the update dialog shows over it only when a newer release is offered.
Item {
    id: root

    readonly property alias prompt: prompt
    // The shell whose first frame starts the check; none yet while another layout shows.
    property Item screen: root

    objectName: "silentUpdateCheck"

    function schedule() {
        if (screen)
            prompt.scheduleSilentCheck(screen)
    }

    onScreenChanged: schedule()
    Component.onCompleted: schedule()

    UpdatePrompt {
        id: prompt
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
