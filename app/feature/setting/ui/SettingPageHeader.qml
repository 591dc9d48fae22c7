import QtQuick
import Varnette

// The title bar of a settings page: back to the settings hub, the title, and room for actions.
Item {
    id: root

    property string title: ""
    property bool showBack: true
    default property alias actions: actionRow.data

    height: 56

    BarIconButton {
        id: back
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: root.showBack
        icon: "arrow_back"
        tooltip: "返回"
        action: () => AppRouter.pop()
    }
    Text {
        Accessible.role: Accessible.Heading
        Accessible.name: text
        anchors.left: root.showBack ? back.right : parent.left
        anchors.leftMargin: root.showBack ? 8 : 24
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textFormat: Text.PlainText
        font: Theme.text.titleLarge.font
        color: Theme.scheme.onSurface
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
}
