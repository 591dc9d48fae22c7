import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    width: 1050
    height: 700
    minimumWidth: 1050
    minimumHeight: 700
    visible: true
    title: "Varnette"

    Label {
        anchors.centerIn: parent
        text: "Varnette"
        font.family: "Noto Sans CJK SC"
        font.pixelSize: 28
        textFormat: Text.PlainText
    }
}
