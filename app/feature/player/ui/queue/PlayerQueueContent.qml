import QtQuick
import Varnette

// The play queue as a list to act on: the header with the length, the mode and "清空", then
// one row per entry, the current one marked. Rows are positions: every call passes the
// row's index. A row's handle drags it; the move is made once, at the drop.
Item {
    id: root

    property bool inSidePanel: false
    readonly property alias list: list
    readonly property alias controller: controller

    signal closeRequested

    readonly property real rowHeight: 60
    readonly property real rowGap: 10

    PlayerQueueContentController {
        id: controller
        inSidePanel: root.inSidePanel
        onCloseRequested: root.closeRequested()
    }

    Item {
        id: header
        width: parent.width
        height: 72

        Column {
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: actions.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: "播放队列"
                color: Theme.scheme.onSurface
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.titleMedium.fontSize
                font.weight: 600
                textFormat: Text.PlainText
            }
            Text {
                objectName: "queueSummary"
                text: controller.summary
                color: Theme.scheme.onSurfaceVariant
                font: Theme.text.bodySmall.font
                textFormat: Text.PlainText
            }
        }

        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Rectangle {
                objectName: "clearButton"
                visible: Player.queue.count > 0
                anchors.verticalCenter: parent.verticalCenter
                width: clearLabel.implicitWidth + 24
                height: 32
                radius: 16
                color: clearArea.containsMouse
                       ? ComponentRules.withOpacity(Theme.scheme.primary, 0.08) : "transparent"
                Text {
                    id: clearLabel
                    anchors.centerIn: parent
                    text: "清空"
                    color: Theme.scheme.primary
                    font: Theme.text.labelLarge.font
                    textFormat: Text.PlainText
                }
                MouseArea {
                    id: clearArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: controller.clear()
                }
            }

            Rectangle {
                objectName: "modeButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                radius: 18
                enabled: Player.queue.count > 0
                opacity: enabled ? 1 : 0.38
                color: Theme.scheme.secondaryContainer
                AppIcon {
                    anchors.centerIn: parent
                    name: PlayerControlRules.queueModeIcon(Player.queueMode)
                    size: 20
                    color: Theme.scheme.onSecondaryContainer
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: controller.toggleMode()
                }
            }
        }
    }

    // The saved queue is still opening.
    StoreLoadingView {
        objectName: "queueLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: header.bottom
        anchors.topMargin: 48
    }

    ListView {
        id: list
        objectName: "queueList"
        Accessible.role: Accessible.List
        Accessible.name: "播放队列"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !LocalStore.opening
        clip: true
        spacing: root.rowGap
        topMargin: 4
        bottomMargin: 16
        model: Player.queue
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds

        // The row being dragged and the index it would take.
        property int dragFrom: -1
        property int dragTo: -1

        function targetIndexAt(contentY) {
            const step = root.rowHeight + root.rowGap
            return Math.max(0, Math.min(count - 1, Math.floor((contentY + root.rowGap / 2) / step)))
        }

        delegate: Item {
            id: row
            required property int index
            required property var item
            required property string title
            Accessible.role: Accessible.ListItem
            Accessible.name: title
            required property bool isCurrent

            width: ListView.view.width
            height: root.rowHeight
            z: dragArea.drag.active || dragArea.pressed ? 2 : 1

            SolidRoundedRectangle {
                id: face
                x: 12
                width: parent.width - 24
                height: parent.height
                radius: 12
                color: row.isCurrent ? ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
                                     : (rowArea.containsMouse ? Theme.scheme.surfaceContainerHigh
                                                              : Theme.scheme.surfaceContainerLow)
                borderWidth: dragArea.pressed ? 1 : 0
                borderColor: Theme.scheme.primary
                y: dragArea.pressed ? dragArea.offset : 0

                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: controller.play(row.index)
                }

                Rectangle {
                    id: badge
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    radius: 15
                    color: row.isCurrent ? Theme.scheme.primary
                                         : ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
                    Text {
                        anchors.centerIn: parent
                        text: row.index + 1
                        color: row.isCurrent ? Theme.scheme.onPrimary : Theme.scheme.primary
                        font.family: Theme.fontFamily
                        font.pixelSize: row.index >= 999 ? 10 : 12
                        font.weight: 600
                        textFormat: Text.PlainText
                    }
                }

                Column {
                    anchors.left: badge.right
                    anchors.leftMargin: 12
                    anchors.right: removeButton.left
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        width: parent.width
                        text: row.title
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: row.isCurrent ? Theme.scheme.primary : Theme.scheme.onSurface
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodyMedium.fontSize
                        font.weight: row.isCurrent ? 600 : 400
                        textFormat: Text.PlainText
                    }
                    Text {
                        width: parent.width
                        text: controller.detailOf(row.item)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.scheme.onSurfaceVariant
                        font: Theme.text.bodySmall.font
                        textFormat: Text.PlainText
                    }
                }

                BarIconButton {
                    id: removeButton
                    objectName: "removeButton"
                    anchors.right: handle.left
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "close"
                    iconSize: 18
                    tooltip: "移出队列"
                    action: () => controller.remove(row.index)
                }

                Item {
                    id: handle
                    objectName: "dragHandle"
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 40
                    Column {
                        anchors.centerIn: parent
                        spacing: 4
                        Repeater {
                            model: 2
                            Rectangle {
                                width: 14
                                height: 2
                                radius: 1
                                color: Theme.scheme.onSurfaceVariant
                            }
                        }
                    }
                    MouseArea {
                        id: dragArea
                        property real startY: 0
                        property real offset: 0
                        anchors.fill: parent
                        cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                        preventStealing: true
                        onPressed: mouse => {
                            startY = mapToItem(list.contentItem, mouse.x, mouse.y).y
                            offset = 0
                            list.dragFrom = row.index
                            list.dragTo = row.index
                        }
                        onPositionChanged: mouse => {
                            const y = mapToItem(list.contentItem, mouse.x, mouse.y).y
                            offset = y - startY
                            list.dragTo = list.targetIndexAt(row.y + root.rowHeight / 2 + offset)
                        }
                        onReleased: {
                            const from = list.dragFrom
                            const to = list.dragTo
                            offset = 0
                            list.dragFrom = -1
                            list.dragTo = -1
                            if (from >= 0 && to >= 0)
                                controller.reorder(from, to)
                        }
                        onCanceled: {
                            offset = 0
                            list.dragFrom = -1
                            list.dragTo = -1
                        }
                    }
                }
            }
        }

        // Where the dragged row would land.
        Rectangle {
            objectName: "dropMarker"
            visible: list.dragFrom >= 0 && list.dragTo !== list.dragFrom
            parent: list.contentItem
            x: 24
            width: list.width - 48
            height: 2
            radius: 1
            color: Theme.scheme.primary
            y: list.dragTo > list.dragFrom
               ? (list.dragTo + 1) * (root.rowHeight + root.rowGap) - root.rowGap / 2
               : list.dragTo * (root.rowHeight + root.rowGap) - root.rowGap / 2
        }
    }

    // Brings the current row to the middle once per opening, not on later changes.
    property bool focusedCurrent: false
    function focusInitialItem() {
        if (focusedCurrent || Player.currentQueueIndex < 0 || list.count === 0)
            return
        focusedCurrent = true
        Qt.callLater(() => list.positionViewAtIndex(Player.currentQueueIndex, ListView.Center))
    }
    Component.onCompleted: focusInitialItem()
    // Let go once done: a closing panel's content is still connected when a tap's skip lands.
    Connections {
        target: root.focusedCurrent ? null : Player
        function onCurrentQueueIndexChanged() { root.focusInitialItem() }
    }
}
