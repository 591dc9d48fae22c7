import QtQuick
import Varnette

// A modal card over a dimmed page: a title, content and a row of actions at the bottom.
Rectangle {
    id: root

    property string title: ""
    property real cardWidth: 420
    property real maxContentHeight: 420
    default property alias content: body.data
    property alias actions: actionRow.data
    signal dismissed

    anchors.fill: parent
    color: Qt.alpha("black", 0.32)
    Accessible.role: Accessible.Dialog
    Accessible.name: title

    // The dimmed backdrop is modal: a click on it closes the dialog and reaches nothing
    // beneath (a tab, a back arrow), nor does hovering or a wheel turn.
    MouseArea {
        objectName: "dialogBackdrop"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onClicked: root.dismissed()
        onWheel: wheel => wheel.accepted = true
    }
    EscapeDismissal {
        active: root.visible
        onDismissRequested: root.dismissed()
    }
    Rectangle {
        id: card
        anchors.centerIn: parent
        width: Math.min(root.cardWidth, root.width - 48)
        height: heading.height + scroller.height + actionRow.height + 72
        radius: 20
        color: Theme.scheme.surfaceContainerHigh

        // Clicks on the card stay on it: they neither close it nor reach the backdrop.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Text {
            id: heading
            x: 24
            y: 24
            width: card.width - 48
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.text.headlineSmall.font
            color: Theme.scheme.onSurface
        }
        Flickable {
            id: scroller
            x: 24
            anchors.top: heading.bottom
            anchors.topMargin: 16
            width: card.width - 48
            height: Math.min(body.childrenRect.height, root.maxContentHeight,
                             root.height - heading.height - 200)
            contentHeight: body.childrenRect.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Item {
                id: body
                width: scroller.width
            }
        }
        Row {
            id: actionRow
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            spacing: 8
        }
    }
}
