import QtQuick
import Varnette

// The lyric panel: the lyrics state of the item the player screen hands it, as a status view
// or as the time-synced lyric view with tap-to-seek and a drag selection that plays from the
// chosen line. The desktop variant cross-fades between what it shows; the mobile one switches
// at once. Every decision is PlayerLyricPanelController's.
Item {
    id: root

    // "desktop" or "mobile".
    property string variant: "desktop"
    property bool isActive: true
    property var currentItem: null
    property real positionMs: 0
    property real durationMs: 0
    // The cover colour, or null for the theme's primary colour.
    property var accentColor: null
    readonly property bool mobile: variant === "mobile"
    readonly property alias controller: controller

    signal seek(real positionMs)

    objectName: "playerLyricPanel"

    PlayerLyricPanelController {
        id: controller
        mobile: root.mobile
        active: root.isActive
        currentItem: root.currentItem
        positionMs: root.positionMs
        durationMs: root.durationMs
        accentColor: root.accentColor
        primaryColor: Theme.scheme.primary
        onSeekRequested: positionMs => root.seek(positionMs)
    }

    Item {
        id: content
        anchors.fill: parent

        NumberAnimation {
            id: fadeIn
            target: content
            property: "opacity"
            from: 0
            to: 1
            duration: 240
            easing.type: Easing.InOutQuad
        }
        Connections {
            target: controller
            function onContentKeyChanged() {
                if (!root.mobile)
                    fadeIn.restart()
            }
        }

        PlayerLyricStatus {
            anchors.centerIn: parent
            width: root.mobile ? parent.width - 48 : Math.min(320, parent.width - 32)
            visible: controller.status !== "lyrics"
            mobile: root.mobile
            title: controller.statusTitle
            message: controller.statusMessage
            icon: controller.statusIcon
            busy: controller.statusBusy
            actionLabel: controller.actionLabel
            showSettings: controller.showSettings
            onAction: controller.retry()
            onSettings: root.mobile ? AppRouter.push("/settings/player") : AppRouter.go("/settings/player")
        }

        LyricView {
            id: view
            visible: controller.status === "lyrics"
            x: root.mobile ? 0 : 30
            width: parent.width - 2 * x
            height: parent.height
            controller: controller.view
            highlightColor: controller.highlightColor
            lineColor: Theme.scheme.onSurface
            translationColor: Theme.scheme.onSurfaceVariant
        }

        // The selection band, centred on the selection line.
        Item {
            id: selection
            objectName: "lyricSelection"
            visible: view.visible && controller.view.selectionActive
            width: parent.width
            height: 32
            y: view.y + controller.view.selectionY - height / 2

            Text {
                visible: !root.mobile
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: controller.selectionTimeText
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.labelMedium.fontSize
                color: Theme.scheme.onSurfaceVariant
            }
            Rectangle {
                visible: !root.mobile
                x: 40
                width: parent.width - 80
                height: 1
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.scheme.outlineVariant
            }
            BarIconButton {
                visible: !root.mobile
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon: "play_arrow"
                iconSize: 22
                accessibleName: "从这里播放"
                action: () => controller.playSelection()
            }
            // Mobile: a pill at the right edge with a pointer on its left side.
            Item {
                visible: root.mobile
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: pill.width + 6
                height: pill.height

                Rectangle {
                    width: 10
                    height: 10
                    rotation: 45
                    x: 1
                    anchors.verticalCenter: parent.verticalCenter
                    color: pill.color
                }
                Rectangle {
                    id: pill
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "从这里播放 " + controller.selectionTimeText
                    Accessible.focusable: true
                    Accessible.onPressAction: controller.playSelection()
                    Keys.onSpacePressed: controller.playSelection()
                    Keys.onReturnPressed: controller.playSelection()
                    Keys.onEnterPressed: controller.playSelection()
                    FocusRing { cornerRadius: 4 }
                    x: 6
                    width: pillRow.implicitWidth + 12
                    height: 26
                    radius: 4
                    color: Theme.scheme.secondaryContainer
                    Row {
                        id: pillRow
                        anchors.centerIn: parent
                        spacing: 2
                        AppIcon { name: "play_arrow"; size: 16; color: Theme.scheme.onSecondaryContainer; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: controller.selectionTimeText
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.text.labelSmall.fontSize
                            color: Theme.scheme.onSecondaryContainer
                        }
                    }
                    TapHandler { onTapped: controller.playSelection() }
                }
            }
        }
    }
}
