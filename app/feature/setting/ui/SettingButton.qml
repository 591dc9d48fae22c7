import QtQuick
import Varnette

// A button of the settings pages: filled or outlined, with an icon that a spinner replaces
// while `busy`. Disabled while busy or when `enabled` is false.
Rectangle {
    id: root

    property string text: ""
    property string busyText: ""
    property string icon: ""
    property bool outlined: false
    property bool busy: false
    signal clicked

    readonly property bool active: enabled && !busy
    readonly property color content: outlined ? Theme.scheme.primary : Theme.scheme.onPrimary

    implicitWidth: row.implicitWidth + 36
    activeFocusOnTab: active
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: active
    Accessible.onPressAction: if (active) clicked()
    Keys.onSpacePressed: if (active) clicked()
    Keys.onReturnPressed: if (active) clicked()
    Keys.onEnterPressed: if (active) clicked()

    FocusRing {
        cornerRadius: root.radius
    }
    implicitHeight: 40
    radius: 20
    opacity: active ? 1 : 0.6
    color: outlined ? (hover.hovered ? Qt.alpha(Theme.scheme.primary, 0.08) : "transparent")
                    : (hover.hovered && active ? Qt.lighter(Theme.scheme.primary, 1.08) : Theme.scheme.primary)
    border.width: outlined ? 1 : 0
    border.color: Theme.scheme.outline

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Item {
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon !== "" || root.busy
            AppIcon {
                anchors.centerIn: parent
                visible: !root.busy
                name: root.icon
                size: 18
                color: root.content
            }
            AppIcon {
                anchors.centerIn: parent
                visible: root.busy
                name: "autorenew"
                size: 18
                color: root.content
                RotationAnimation on rotation {
                    running: root.busy
                    from: 0
                    to: 360
                    duration: 900
                    loops: Animation.Infinite
                }
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.busy && root.busyText !== "" ? root.busyText : root.text
            textFormat: Text.PlainText
            font: Theme.text.labelLarge.font
            color: root.content
        }
    }
    HoverHandler {
        id: hover
        cursorShape: root.active ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    // An exclusive grab on press: a button in a dialog or on a row never also taps what lies
    // beneath it.
    TapHandler {
        enabled: root.active
        gesturePolicy: TapHandler.WithinBounds
        onTapped: root.clicked()
    }
}
