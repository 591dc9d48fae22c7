import QtQuick
import Varnette

// The toast of the overlay: the current text of ToastQueue at the bottom centre. The queue
// runs the timing; this only fades to its target opacity over the queue's fade duration.
Item {
    id: root

    Rectangle {
        id: bubble
        objectName: "toastBubble"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        width: label.width + 40
        height: label.height + 14
        radius: 8
        color: Qt.rgba(0, 0, 0, 0.7)
        opacity: ToastQueue.shown ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: ToastQueue.fadeDuration
            }
        }

        Text {
            id: label
            objectName: "toastText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, Math.max(0, root.width - 140))
            text: ToastQueue.current
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: "white"
            font.family: Theme.fontFamily
            font.pixelSize: 14
        }
    }
}
