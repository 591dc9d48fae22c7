import QtQuick
import Varnette

// A radio entry: title, subtitle, an optional colour dot, and the selection mark.
Item {
    id: root

    property string title: ""
    property string subtitle: ""
    property bool checked: false
    property color dot: "transparent"
    property bool showDot: false
    signal chosen

    implicitHeight: 60
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.focusable: true
    Accessible.onPressAction: root.chosen()
    Keys.onSpacePressed: root.chosen()
    Keys.onReturnPressed: root.chosen()
    Keys.onEnterPressed: root.chosen()
    Accessible.checkable: true
    Accessible.checked: checked

    FocusRing {
        cornerRadius: 12
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.checked ? Qt.alpha(Theme.scheme.primary, 0.10)
                            : hover.hovered ? Qt.alpha(Theme.scheme.primary, 0.05) : "transparent"
    }
    Rectangle {
        id: radio
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        radius: 10
        color: "transparent"
        border.width: 2
        border.color: root.checked ? Theme.scheme.primary : Theme.scheme.outline
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            visible: root.checked
            color: Theme.scheme.primary
        }
    }
    Column {
        anchors.left: radio.right
        anchors.leftMargin: 16
        anchors.right: dotItem.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            font: Theme.text.bodyLarge.font
            color: Theme.scheme.onSurface
        }
        Text {
            width: parent.width
            text: root.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.text.bodySmall.font
            color: Theme.scheme.onSurfaceVariant
        }
    }
    Item {
        id: dotItem
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: root.showDot ? 18 : 0
        height: 18
        // The soft glow of the same colour.
        Rectangle {
            anchors.centerIn: parent
            visible: root.showDot
            width: 30
            height: 30
            radius: 15
            color: Qt.alpha(root.dot, 0.35 * 0.45)
        }
        Rectangle {
            anchors.centerIn: parent
            visible: root.showDot
            width: 18
            height: 18
            radius: 9
            color: root.dot
        }
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: root.chosen()
    }
}
