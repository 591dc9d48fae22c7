import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnette

// The compact progress bar with its two times. After a drag the thumb waits at the released
// place for the position to arrive (the rules are PlayerProgressSliderModel's); the time under
// the thumb follows it.
ColumnLayout {
    id: root

    property alias positionMs: model.positionMs
    property alias durationMs: model.durationMs
    property alias enabled: model.enabled
    property alias itemKey: model.itemKey
    property var seek: null
    readonly property alias model: model

    spacing: 0

    PlayerProgressSliderModel {
        id: model
        onSeekRequested: fraction => {
            if (typeof root.seek === "function")
                root.seek(fraction)
        }
    }

    Slider {
        id: slider
        objectName: "progressSlider"
        Accessible.name: "播放进度"
        Layout.fillWidth: true
        from: 0
        to: 1
        enabled: model.enabled
        // Off the pointer, whole pixels at the seconds of the time text, so that both change
        // in one frame wherever they can.
        value: slider.pressed ? model.shownFraction
                              : PlayerControlRules.secondAlignedPixelFraction(
                                    Math.round(model.shownFraction * model.durationMs),
                                    model.durationMs, slider.availableWidth)
        live: true
        onPressedChanged: pressed ? model.dragStart(position) : model.dragEnd(position)
        onMoved: model.dragMove(position)

        // The desktop bar's colours: the played part and the thumb in the primary colour on a
        // faint track, both greyed while disabled.
        background: Item {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 3

            Rectangle {
                objectName: "progressTrack"
                anchors.fill: parent
                radius: height / 2
                color: ComponentRules.withOpacity(Theme.scheme.onSurface, slider.enabled ? 0.16 : 0.08)
            }
            Rectangle {
                objectName: "progressFill"
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: height / 2
                color: slider.enabled ? Theme.scheme.primary
                                      : ComponentRules.withOpacity(Theme.scheme.onSurface, 0.28)
            }
        }
        handle: Rectangle {
            objectName: "progressThumb"
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 12
            height: 12
            radius: 6
            color: slider.enabled ? Theme.scheme.primary
                                  : ComponentRules.withOpacity(Theme.scheme.onSurface, 0.28)

            // The overlay ring under the pointer.
            Rectangle {
                anchors.centerIn: parent
                width: 28
                height: 28
                radius: 14
                color: ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
                visible: slider.enabled && slider.pressed
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Text {
            objectName: "progressPosition"
            text: model.positionText
            color: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.7)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.labelSmall.fontSize
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "progressDuration"
            text: model.durationText
            color: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.7)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.labelSmall.fontSize
        }
    }
}
