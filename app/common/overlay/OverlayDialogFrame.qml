import QtQuick
import Varnette

// One dialog of the overlay: its backdrop over the whole layer and its content placed by the
// options. `progress` runs from 0 (off, at the entry offset) to 1 (in place) on entry and back
// on exit; the frame reports both to OverlayDialogs. While leaving it takes no input, so a
// click already passes to what lies below.
Item {
    id: frame

    required property int dialogId
    required property var options
    required property Component content
    required property bool leaving
    required property var contentProperties

    property real progress: 0

    enabled: !leaving

    function runExit() {
        entry.stop()
        // An exit caught mid-entry runs only the way back from where the dialog is.
        const duration = Math.round(options.exitDuration * progress)
        if (duration <= 0) {
            progress = 0
            OverlayDialogs.markExited(dialogId)
            return
        }
        exit.duration = duration
        exit.start()
    }

    onLeavingChanged: if (leaving) runExit()

    // Escape counts as a click on the backdrop: it closes the dialogs that such a click closes.
    EscapeDismissal {
        active: !frame.leaving
        onDismissRequested: OverlayDialogs.backdropPressed(frame.dialogId)
    }

    Rectangle {
        objectName: "dialogBackdrop"
        anchors.fill: parent
        color: frame.options.backdropColor
        opacity: frame.progress

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            // A backdrop that lets clicks through lets hovering through as well.
            hoverEnabled: frame.options.blocksClicks
            onPressed: mouse => mouse.accepted = OverlayDialogs.backdropPressed(frame.dialogId)
            onWheel: wheel => wheel.accepted = frame.options.blocksClicks
        }
    }

    Item {
        id: panel
        objectName: "dialogPanel"

        readonly property point place: frame.options.place(Qt.size(width, height),
                                                           Qt.size(frame.width, frame.height))

        width: body.item ? body.item.width : 0
        height: body.item ? body.item.height : 0
        x: place.x + frame.options.entryOffset.x * width * (1 - frame.progress)
        y: place.y + frame.options.entryOffset.y * height * (1 - frame.progress)
        opacity: frame.options.fades ? frame.progress : 1

        // Clicks on the dialog stay on it, never reaching its backdrop.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }

        Loader {
            id: body
            objectName: "dialogContent"
            sourceComponent: frame.content
            onLoaded: {
                for (const key in frame.contentProperties)
                    item[key] = frame.contentProperties[key]
            }
        }
    }

    NumberAnimation {
        id: entry
        target: frame
        property: "progress"
        to: 1
        duration: frame.options.entryDuration
        easing.type: frame.options.entryEasing
        onFinished: OverlayDialogs.markEntered(frame.dialogId)
    }

    NumberAnimation {
        id: exit
        target: frame
        property: "progress"
        to: 0
        easing.type: frame.options.exitEasing
        onFinished: OverlayDialogs.markExited(frame.dialogId)
    }

    Component.onCompleted: {
        OverlayDialogs.attachItem(dialogId, frame)
        if (leaving) {
            progress = 1
            runExit()
        } else if (options.entryDuration <= 0) {
            progress = 1
            OverlayDialogs.markEntered(dialogId)
        } else {
            entry.start()
        }
    }
}
