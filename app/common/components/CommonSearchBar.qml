import QtQuick
import Varnette

// A tappable pill that leads to the search page.
Item {
    id: root

    property var action: null
    property string hintText: ""
    property real outerPadding: 0
    property real innerPadding: 16

    implicitHeight: pill.implicitHeight + 2 * outerPadding
    Accessible.role: Accessible.Button
    Accessible.name: "搜索"
    Accessible.onPressAction: if (typeof action === "function") action()
    activeFocusOnTab: true
    Accessible.focusable: true
    Keys.onSpacePressed: if (typeof action === "function") action()
    Keys.onReturnPressed: if (typeof action === "function") action()
    Keys.onEnterPressed: if (typeof action === "function") action()
    implicitWidth: 240

    FocusRing { cornerRadius: height / 2 }

    Rectangle {
        id: pill
        anchors.fill: parent
        anchors.margins: root.outerPadding
        implicitHeight: row.implicitHeight + 8
        radius: height / 2
        color: pillHover.hovered ? Qt.tint(ComponentRules.searchBarColor(Theme.scheme),
                                           ComponentRules.withOpacity(Theme.scheme.onSurface, 0.04))
                                 : ComponentRules.searchBarColor(Theme.scheme)
        border.color: Theme.scheme.outlineVariant
        border.width: 1

        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: root.innerPadding
            anchors.rightMargin: root.innerPadding
            spacing: 10

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 16
                color: Theme.scheme.onSurfaceVariant
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - 26
                text: root.hintText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodyMedium.fontSize
                font.weight: 500
                color: Theme.scheme.onSurfaceVariant
            }
        }

        HoverHandler {
            id: pillHover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            onTapped: if (typeof root.action === "function") root.action()
        }
    }
}
