import QtQuick
import Varnette

// A button of the account screens and their dialogs: "filled", "error" (filled in the error
// colours) or "text".
Rectangle {
    id: root

    property string text
    property string kind: "filled"
    property bool busy: false
    property var action: null

    readonly property bool filled: kind !== "text"
    readonly property color face: kind === "error" ? Theme.scheme.error : Theme.scheme.primary
    readonly property color ink: !enabled ? Theme.scheme.onSurfaceVariant
                                          : kind === "error" ? Theme.scheme.onError
                                          : filled ? Theme.scheme.onPrimary : Theme.scheme.primary

    implicitWidth: Math.max(72, label.implicitWidth + 32)
    implicitHeight: 40
    activeFocusOnTab: root.enabled
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    Accessible.focusable: root.enabled
    Accessible.onPressAction: if (root.enabled) root.press()
    Keys.onSpacePressed: if (root.enabled) root.press()
    Keys.onReturnPressed: if (root.enabled) root.press()
    Keys.onEnterPressed: if (root.enabled) root.press()
    FocusRing { cornerRadius: root.radius }
    radius: height / 2
    color: !filled ? (hover.hovered && enabled ? ComponentRules.withOpacity(Theme.scheme.primary, 0.08)
                                               : "transparent")
                   : enabled ? (hover.hovered ? Qt.darker(face, 1.08) : face)
                             : ComponentRules.withOpacity(Theme.scheme.onSurface, 0.12)
    opacity: enabled ? 1 : 0.8

    Row {
        anchors.centerIn: parent
        spacing: 8
        BusyRing {
            visible: root.busy
            size: 16
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.labelLarge.fontSize
            font.weight: 600
            color: root.ink
        }
    }

    HoverHandler {
        id: hover
        enabled: root.enabled
        cursorShape: Qt.PointingHandCursor
    }
    function press() {
        if (typeof root.action === "function")
            root.action()
    }

    // An exclusive grab on press: a button in a dialog never also taps the row beneath it.
    TapHandler {
        enabled: root.enabled
        gesturePolicy: TapHandler.WithinBounds
        onTapped: root.press()
    }
}
