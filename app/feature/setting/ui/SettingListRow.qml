import QtQuick
import Varnette

// An entry of a settings list: icon, title, small subtitle, and a chevron or trailing text.
Item {
    id: root

    property string icon: ""
    property string title: ""
    property string subtitle: ""
    property string trailingText: ""
    property bool chevron: true
    signal tapped

    implicitHeight: 64
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.focusable: true
    Accessible.onPressAction: root.tapped()
    Keys.onSpacePressed: root.tapped()
    Keys.onReturnPressed: root.tapped()
    Keys.onEnterPressed: root.tapped()

    FocusRing {
        cornerRadius: 12
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: hover.hovered ? Qt.alpha(Theme.scheme.primary, 0.06) : "transparent"
    }
    AppIcon {
        id: leading
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: root.icon !== ""
        name: root.icon
        size: 22
        color: Theme.scheme.primary
    }
    Column {
        anchors.left: root.icon !== "" ? leading.right : parent.left
        anchors.leftMargin: 16
        anchors.right: trailing.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.text.bodyLarge.font
            color: Theme.scheme.onSurface
        }
        Text {
            width: parent.width
            visible: root.subtitle !== ""
            text: root.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.text.bodySmall.font
            color: Theme.scheme.onSurfaceVariant
        }
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailingText !== ""
            text: root.trailingText
            textFormat: Text.PlainText
            font: Theme.text.bodyMedium.font
            color: Theme.scheme.onSurfaceVariant
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.chevron
            name: "chevron_right"
            size: 20
            color: Theme.scheme.onSurfaceVariant
        }
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: root.tapped()
    }
}
