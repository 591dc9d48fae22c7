import QtQuick
import QtQuick.Shapes
import Varnette

// The three file caches as a ring, their sizes and selection, and clearing the chosen ones.
SettingPageFrame {
    id: page

    required property var route

    objectName: "CacheSettingsPage"
    title: "缓存设置"
    maxWidth: 640

    SettingPagesBridge {
        id: settings
        Component.onCompleted: loadCacheSizes()
        onCacheCleared: doneMark.replay()
    }

    // Three shades of the primary colour, each dark enough for the white labels: the dark
    // schemes' primary is a light tone.
    readonly property var shades: Theme.dark
        ? [Qt.darker(Theme.scheme.primary, 1.6), Qt.darker(Theme.scheme.primary, 2.4),
           Qt.darker(Theme.scheme.primary, 1.25)]
        : [Theme.scheme.primary, Qt.darker(Theme.scheme.primary, 1.6),
           Qt.lighter(Theme.scheme.primary, 1.12)]

    Item {
        width: parent.width
        height: 240

        // The completion mark while nothing is cached.
        Item {
            id: doneMark
            anchors.horizontalCenter: parent.horizontalCenter
            width: 240
            height: 240
            visible: settings.cacheEmpty
            function replay() {
                pop.restart()
            }
            Rectangle {
                id: badge
                anchors.horizontalCenter: parent.horizontalCenter
                y: 40
                width: 104
                height: 104
                radius: 52
                color: Qt.alpha(Theme.scheme.primary, 0.14)
                AppIcon {
                    anchors.centerIn: parent
                    name: "task_alt"
                    size: 64
                    color: Theme.scheme.primary
                }
                SequentialAnimation on scale {
                    id: pop
                    running: doneMark.visible
                    NumberAnimation { from: 0.6; to: 1.08; duration: 260; easing.type: Easing.OutCubic }
                    NumberAnimation { to: 1; duration: 160 }
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 24
                text: "缓存已清理"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 24
                font.weight: Font.Medium
                color: Theme.scheme.onSurface
            }
        }

        // The ring: image, audio, lyrics, 45 wide around a hole of radius 50.
        Item {
            id: ring
            anchors.centerIn: parent
            width: 240
            height: 240
            visible: !settings.cacheEmpty
            Repeater {
                model: 3
                Shape {
                    id: arc
                    required property int index
                    readonly property color shade: page.shades[index]
                    readonly property var sections: settings.ringSections
                    readonly property real before: {
                        let sum = 0
                        for (let i = 0; i < index; ++i)
                            sum += sections[i].value
                        return sum
                    }
                    readonly property real value: sections[index].value
                    anchors.fill: parent
                    visible: value > 0
                    layer.enabled: true
                    layer.samples: 4
                    ShapePath {
                        strokeColor: arc.shade
                        strokeWidth: 45
                        fillColor: "transparent"
                        capStyle: ShapePath.FlatCap
                        PathAngleArc {
                            centerX: 120
                            centerY: 120
                            radiusX: 72.5
                            radiusY: 72.5
                            // 2 pixels between sections on the middle of the ring.
                            startAngle: -90 + arc.before * 3.6 + 0.8
                            sweepAngle: Math.max(0, arc.value * 3.6 - 1.6)
                            Behavior on sweepAngle { NumberAnimation { duration: 800; easing.type: Easing.InOutQuad } }
                        }
                    }
                }
            }
            Repeater {
                model: 3
                Text {
                    required property int index
                    readonly property var sections: settings.ringSections
                    readonly property real middle: {
                        let sum = 0
                        for (let i = 0; i < index; ++i)
                            sum += sections[i].value
                        return (sum + sections[index].value / 2) * 3.6 - 90
                    }
                    visible: sections[index].label !== "" && sections[index].value > 0
                    x: 120 + 72.5 * Math.cos(middle * Math.PI / 180) - width / 2
                    y: 120 + 72.5 * Math.sin(middle * Math.PI / 180) - height / 2
                    text: sections[index].label
                    textFormat: Text.PlainText
                    font: Theme.text.labelSmall.font
                    color: "white"
                }
            }
        }
    }

    SettingCard {
        width: parent.width
        padding: 8
        Repeater {
            model: settings.caches
            Item {
                required property var modelData
                required property int index
                // A delegate loses its parent before it is destroyed with its page.
                width: parent ? parent.width : 0
                height: 60
                opacity: settings.cacheLoading || settings.cacheClearing ? 0.6 : 1
                activeFocusOnTab: !settings.cacheLoading && !settings.cacheClearing
                Accessible.role: Accessible.CheckBox
                Accessible.name: modelData.label + " " + modelData.size
                Accessible.focusable: !settings.cacheLoading && !settings.cacheClearing
                Accessible.onPressAction: if (!settings.cacheLoading && !settings.cacheClearing) settings.toggleCache(index)
                Keys.onSpacePressed: if (!settings.cacheLoading && !settings.cacheClearing) settings.toggleCache(index)
                Keys.onReturnPressed: if (!settings.cacheLoading && !settings.cacheClearing) settings.toggleCache(index)
                Keys.onEnterPressed: if (!settings.cacheLoading && !settings.cacheClearing) settings.toggleCache(index)
                FocusRing { cornerRadius: 8 }
                Accessible.checkable: true
                Accessible.checked: modelData.selected
                Rectangle {
                    visible: index > 0
                    x: 16
                    width: parent.width - 32
                    height: 1
                    color: Theme.scheme.outlineVariant
                }
                AppIcon {
                    id: cacheIcon
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    name: modelData.icon
                    size: 22
                    // On the dark card the ring's deep shades would hardly show.
                    color: Theme.dark ? Qt.lighter(page.shades[index], 1.6) : page.shades[index]
                }
                Text {
                    anchors.left: cacheIcon.right
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.label
                    textFormat: Text.PlainText
                    font: Theme.text.bodyLarge.font
                    color: Theme.scheme.onSurface
                }
                Text {
                    anchors.right: check.left
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.size
                    textFormat: Text.PlainText
                    font: Theme.text.bodyMedium.font
                    color: Theme.scheme.onSurfaceVariant
                }
                SettingCheckRow {
                    id: check
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    checked: modelData.selected
                    // The whole tile takes the tap, and is the check box a screen reader meets.
                    enabled: false
                    Accessible.ignored: true
                }
                TapHandler {
                    enabled: !settings.cacheLoading && !settings.cacheClearing
                    onTapped: settings.toggleCache(index)
                }
            }
        }
    }

    SettingButton {
        objectName: "clearButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: settings.clearButtonText
        icon: "delete_sweep"
        busy: settings.cacheClearing
        enabled: settings.canClear
        onClicked: confirm.visible = true
    }

    SettingDialogFrame {
        id: confirm
        parent: page
        visible: false
        title: "确认清空所选缓存吗？"
        cardWidth: 400
        onDismissed: visible = false
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: settings.clearConfirmationText
            textFormat: Text.PlainText
            font: Theme.text.bodyMedium.font
            color: Theme.scheme.onSurface
        }
        actions: [
            SettingButton {
                text: "取消"
                outlined: true
                onClicked: confirm.visible = false
            },
            SettingButton {
                text: "确认"
                onClicked: {
                    confirm.visible = false
                    settings.clearSelectedCaches()
                }
            }
        ]
    }
}
