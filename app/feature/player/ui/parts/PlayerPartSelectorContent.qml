import QtQuick
import Varnette

// The parts of the current video as they stood at opening: first the row that appends the
// parts not yet queued, then one row per part, the playing one marked.
Item {
    id: root

    property bool inSidePanel: false
    readonly property alias list: list
    readonly property alias controller: controller

    signal closeRequested

    PlayerPartSelectorController {
        id: controller
        inSidePanel: root.inSidePanel
        onCloseRequested: root.closeRequested()
    }

    ListView {
        id: list
        objectName: "partList"
        Accessible.role: Accessible.List
        Accessible.name: "分 P"
        anchors.fill: parent
        anchors.topMargin: 12
        clip: true
        spacing: 10
        bottomMargin: 16
        model: controller.parts
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds

        header: Item {
            width: ListView.view.width
            height: 70
            Rectangle {
                objectName: "addAllRow"
                x: 12
                width: parent.width - 24
                height: 60
                radius: 12
                color: addArea.containsMouse && controller.missingCount > 0
                       ? Theme.scheme.surfaceContainerHigh : Theme.scheme.surfaceContainerLow
                Rectangle {
                    id: addIcon
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 34
                    height: 34
                    radius: 17
                    color: ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
                    AppIcon {
                        anchors.centerIn: parent
                        name: "queue_music"
                        size: 20
                        color: Theme.scheme.primary
                    }
                }
                Column {
                    anchors.left: addIcon.right
                    anchors.leftMargin: 12
                    anchors.right: plus.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        text: "全部加入队列"
                        color: Theme.scheme.onSurface
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodyMedium.fontSize
                        font.weight: 600
                        textFormat: Text.PlainText
                    }
                    Text {
                        objectName: "addAllDetail"
                        width: parent.width
                        text: controller.addAllDetail
                        elide: Text.ElideRight
                        color: Theme.scheme.onSurfaceVariant
                        font: Theme.text.bodySmall.font
                        textFormat: Text.PlainText
                    }
                }
                AppIcon {
                    id: plus
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    name: "add"
                    size: 22
                    color: controller.missingCount > 0 ? Theme.scheme.primary
                                                       : Theme.scheme.outline
                }
                MouseArea {
                    id: addArea
                    anchors.fill: parent
                    enabled: controller.missingCount > 0
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: controller.addAll()
                }
            }
        }

        delegate: Item {
            id: row
            required property int index
            required property string title
            required property string badge
            required property bool isCurrent

            Accessible.role: Accessible.ListItem
            Accessible.name: title
            width: ListView.view.width
            height: 56

            Rectangle {
                x: 12
                width: parent.width - 24
                height: parent.height
                radius: 12
                color: row.isCurrent ? ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
                                     : (partArea.containsMouse ? Theme.scheme.surfaceContainerHigh
                                                               : Theme.scheme.surfaceContainerLow)
                Rectangle {
                    id: partBadge
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 30
                    radius: 15
                    color: row.isCurrent ? Theme.scheme.primary
                                         : ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
                    Text {
                        anchors.centerIn: parent
                        text: row.badge
                        color: row.isCurrent ? Theme.scheme.onPrimary : Theme.scheme.primary
                        font.family: Theme.fontFamily
                        font.pixelSize: 11
                        font.weight: 600
                        textFormat: Text.PlainText
                    }
                }
                Text {
                    anchors.left: partBadge.right
                    anchors.leftMargin: 12
                    anchors.right: mark.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: row.isCurrent ? Theme.scheme.primary : Theme.scheme.onSurface
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.bodyMedium.fontSize
                    font.weight: row.isCurrent ? 600 : 400
                    textFormat: Text.PlainText
                }
                AppIcon {
                    id: mark
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.isCurrent ? "check" : "play_arrow"
                    size: 20
                    color: row.isCurrent ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
                }
                MouseArea {
                    id: partArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: controller.choose(row.index)
                }
            }
        }
    }

    Component.onCompleted: {
        controller.captureFromPlayer()
        // The playing part to the middle once; a part list without it stays at its top.
        if (controller.currentPartIndex >= 0)
            Qt.callLater(() => list.positionViewAtIndex(controller.currentPartIndex, ListView.Center))
    }
}
