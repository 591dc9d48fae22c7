import QtQuick
import QtQuick.Controls
import Varnette

// The volume pop-over's content: a vertical slider (0 at the bottom), the percentage and a
// mute button. It shows its own copy of the volume, taken at opening; the wheel over it moves
// the volume in steps.
Item {
    id: root
    objectName: "volumePanel"

    property real volumeAtOpening: 0
    property var setVolume: null
    property var toggleMute: null
    readonly property alias model: model
    readonly property alias slider: slider
    readonly property alias muteButton: muteButton
    readonly property alias percentText: percent.text

    // Still shown? The pop-over may close before the mute toggle answers.
    readonly property var mount: ({ mounted: true })

    DesktopVolumePanelController {
        id: model
        onVolumeChangeRequested: volume => {
            if (typeof root.setVolume === "function")
                root.setVolume(volume)
        }
    }

    Component.onCompleted: model.open(root.volumeAtOpening)
    Component.onDestruction: mount.mounted = false

    function handleToggleMute() {
        if (typeof root.toggleMute !== "function")
            return
        const mount = root.mount
        const panelModel = model
        const take = volume => {
            if (mount.mounted)
                panelModel.takeToggledVolume(volume)
        }
        const result = root.toggleMute()
        if (result !== null && result !== undefined && typeof result.then === "function")
            result.then(take)
        else if (typeof result === "number")
            take(result)
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            model.scroll(wheel.angleDelta.y)
            wheel.accepted = true
        }
    }

    Column {
        anchors.centerIn: parent

        Slider {
            id: slider
            Accessible.name: "音量"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 38
            height: 104
            orientation: Qt.Vertical
            from: 0
            to: 1
            padding: 12
            value: model.volume
            onMoved: model.slideTo(value)

            background: Item {
                x: slider.leftPadding + (slider.availableWidth - width) / 2
                y: slider.topPadding
                width: 2.5
                height: slider.availableHeight

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: ComponentRules.withOpacity(Theme.scheme.primary, 0.24)
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: slider.position * parent.height
                    radius: width / 2
                    color: Theme.scheme.primary
                }
            }

            handle: Item {
                x: slider.leftPadding + (slider.availableWidth - width) / 2
                y: slider.topPadding + slider.visualPosition * slider.availableHeight - height / 2
                width: 24
                height: 24

                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: ComponentRules.withOpacity(Theme.scheme.primary, 0.14)
                    visible: slider.pressed || slider.hovered
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 12
                    height: 12
                    radius: 6
                    color: Theme.scheme.primary
                }
            }
        }

        Item { width: 1; height: 2 }

        Text {
            id: percent
            anchors.horizontalCenter: parent.horizontalCenter
            text: model.percentText
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.bodySmall.fontSize
            font.weight: 500
            color: Theme.scheme.onSurfaceVariant
        }

        Item { width: 1; height: 10 }

        BarIconButton {
            id: muteButton
            anchors.horizontalCenter: parent.horizontalCenter
            width: 30
            height: 30
            icon: model.icon
            iconSize: 20
            selected: model.muted
            accessibleName: model.muted ? "取消静音" : "静音"
            action: () => root.handleToggleMute()
        }
    }
}
