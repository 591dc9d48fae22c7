import QtQuick
import Varnette

// One line of text that, when wider than its box, rests, slides left until its end shows,
// rests and slides back. The run loop and every decision live in PingPongMarqueeController.
Item {
    id: root

    property string text
    // Logical pixels per second.
    property real speed: 40
    // The rest at each end, in milliseconds.
    property int pause: 2000
    property font font: Qt.font({ family: Theme.fontFamily, pixelSize: 16 })
    property color color: "white"
    property int alignment: Text.AlignLeft

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    clip: true

    PingPongMarqueeController {
        id: controller
        text: root.text
        font: root.font
        color: root.color
        speed: root.speed
        pause: root.pause
        boxWidth: root.width
        textWidth: label.implicitWidth
    }

    Text {
        id: label
        objectName: "marqueeLabel"
        x: controller.shift
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(implicitWidth, root.width)
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        elide: Text.ElideNone
        maximumLineCount: 1
        font: root.font
        color: root.color
        horizontalAlignment: root.alignment
    }
}
