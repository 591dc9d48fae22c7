import QtQuick
import Varnette

// A row with a check box, a title and a subtitle; a tap anywhere toggles it.
Item {
    id: root

    property string title: ""
    property string subtitle: ""
    property bool checked: false
    signal toggled(bool checked)

    implicitHeight: Math.max(48, texts.implicitHeight + 16)
    activeFocusOnTab: enabled
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.title
    Accessible.focusable: enabled
    Accessible.onPressAction: if (enabled) root.toggled(!root.checked)
    Keys.onSpacePressed: if (enabled) root.toggled(!root.checked)
    Keys.onReturnPressed: if (enabled) root.toggled(!root.checked)
    Keys.onEnterPressed: if (enabled) root.toggled(!root.checked)
    FocusRing { cornerRadius: 8 }
    Accessible.checkable: true
    Accessible.checked: root.checked

    Rectangle {
        id: box
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        radius: 5
        color: root.checked ? Theme.scheme.primary : "transparent"
        border.width: root.checked ? 0 : 2
        border.color: Theme.scheme.outline
        AppIcon {
            anchors.centerIn: parent
            visible: root.checked
            name: "check"
            size: 16
            color: Theme.scheme.onPrimary
        }
    }
    Column {
        id: texts
        anchors.left: box.right
        anchors.leftMargin: 14
        anchors.right: parent.right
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
    TapHandler {
        onTapped: root.toggled(!root.checked)
    }
}
