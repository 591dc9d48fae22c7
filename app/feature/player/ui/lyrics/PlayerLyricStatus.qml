import QtQuick
import QtQuick.Controls
import Varnette

// A lyric panel's status: the sign (a spinning ring while busy), the title in bold, the
// message, and the retry and settings buttons when the status has them.
Column {
    id: root

    property bool mobile: false
    property string title: ""
    property string message: ""
    property string icon: ""
    property bool busy: false
    property string actionLabel: ""
    property bool showSettings: false

    signal action
    signal settings

    objectName: "lyricStatus"
    spacing: 10

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 44
        height: 44
        BusyRing { anchors.centerIn: parent; size: 34; visible: root.busy }
        AppIcon {
            anchors.centerIn: parent
            visible: !root.busy
            name: root.icon
            size: 40
            color: Qt.rgba((Theme.scheme.primary).r, (Theme.scheme.primary).g, (Theme.scheme.primary).b, root.mobile ? 1 : 0.62)
        }
    }
    Text {
        objectName: "lyricStatusTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.title
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.titleMedium.fontSize
        font.bold: true
        color: Theme.scheme.onSurface
    }
    Text {
        objectName: "lyricStatusMessage"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.message
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.bodyMedium.fontSize
        color: Theme.scheme.onSurfaceVariant
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        visible: root.actionLabel !== "" || root.showSettings
        topPadding: 4

        Repeater {
            model: [root.actionLabel, root.showSettings ? "设置" : ""].filter(label => label !== "")

            Button {
                required property string modelData
                objectName: "lyricStatusButton"
                text: modelData
                flat: !root.mobile
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.labelLarge.fontSize
                palette.buttonText: root.mobile ? Theme.scheme.onSecondaryContainer : Theme.scheme.primary
                background: Rectangle {
                    implicitWidth: 72
                    implicitHeight: 36
                    radius: 18
                    color: root.mobile ? Theme.scheme.secondaryContainer
                                       : (parent.hovered ? Qt.rgba((Theme.scheme.primary).r, (Theme.scheme.primary).g, (Theme.scheme.primary).b, 0.08) : "transparent")
                }
                onClicked: modelData === "设置" ? root.settings() : root.action()
            }
        }
    }
}
