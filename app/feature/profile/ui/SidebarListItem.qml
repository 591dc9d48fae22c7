import QtQuick
import Varnette

// A row of the desktop sidebar: a leading part, the label, marked or not. A tap, or Space or
// Enter once Tab has reached it, runs `action`; a secondary click runs `secondaryAction` with
// the pointer's scene position.
Rectangle {
    id: root

    property Component leading
    property string label
    property bool selected: false
    property var action: null
    property var secondaryAction: null

    implicitHeight: 40
    radius: 10
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.focusable: true
    Accessible.onPressAction: root.activate()
    Keys.onSpacePressed: root.activate()
    Keys.onReturnPressed: root.activate()
    Keys.onEnterPressed: root.activate()

    function activate() {
        if (typeof action === "function")
            action()
    }

    FocusRing {
        cornerRadius: root.radius
    }
    color: selected ? Theme.scheme.surfaceContainerHighest
                    : hover.hovered ? ComponentRules.withOpacity(Theme.scheme.surfaceContainerHighest, 0.5)
                                    : "transparent"

    Row {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        Loader {
            id: lead
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: root.leading
        }
        Text {
            objectName: "sidebarLabel"
            width: parent.width - lead.width - parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.bodyMedium.fontSize
            font.weight: 700
            color: root.selected ? Theme.scheme.onSurface : Theme.scheme.onSurfaceVariant
        }
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: root.activate()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        enabled: typeof root.secondaryAction === "function"
        onTapped: eventPoint => root.secondaryAction(root.mapToItem(null, eventPoint.position.x,
                                                                    eventPoint.position.y))
    }
}
