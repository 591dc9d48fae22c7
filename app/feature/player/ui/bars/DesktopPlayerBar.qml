import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnette

// The bottom strip of the desktop shell: the current item (artwork, title, like, comments),
// the transport and progress, and quality, parts and queue. What shows and which control may
// act is decided by its model; the transport calls go to the player.
Rectangle {
    id: bar

    readonly property alias model: model

    objectName: "DesktopPlayerBar"
    implicitHeight: 76
    radius: 8
    color: ComponentRules.withOpacity(Theme.scheme.surface, 0.86)

    DesktopPlayerBarModel {
        id: model
    }

    DesktopPlayerQueuePanel { id: queuePanel }
    DesktopPlayerPartSelectorPanel { id: partPanel }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 0

        // The track: artwork, then the title over the like and comment buttons.
        Item {
            Layout.preferredWidth: 220
            Layout.fillHeight: true

            Rectangle {
                id: artwork
                objectName: "playerBarArtwork"
                Accessible.role: Accessible.Button
                Accessible.name: "打开播放页"
                Accessible.onPressAction: if (model.hasItem) model.openPlayer()
                width: 48
                height: 48
                radius: 8
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.scheme.surfaceContainerHighest
                clip: true

                CommonCachedImage {
                    anchors.fill: parent
                    address: model.coverUrl
                    cornerRadius: 8
                    placeholder: Rectangle { radius: 8; color: Theme.scheme.surfaceContainerHighest }
                    errorComponent: Rectangle {
                        radius: 8
                        color: Theme.scheme.surfaceContainerHighest
                        AppIcon {
                            anchors.centerIn: parent
                            name: "music_note"
                            size: 22
                            color: Theme.scheme.onSurfaceVariant
                        }
                    }
                }

                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: Qt.rgba(0, 0, 0, 0.4)
                    opacity: artworkHover.hovered ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }

                    AppIcon {
                        anchors.centerIn: parent
                        name: "open_in_full"
                        size: 20
                        color: "white"
                    }
                }

                HoverHandler {
                    id: artworkHover
                    enabled: model.hasItem
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    enabled: model.hasItem
                    onTapped: model.openPlayer()
                }
            }

            ColumnLayout {
                anchors.left: artwork.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0

                Item { Layout.preferredHeight: 6 }

                PingPongMarqueePlus {
                    objectName: "playerBarTitle"
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    text: model.title
                    speed: 40
                    pause: 2000
                    font: Qt.font({ family: Theme.fontFamily,
                                    pixelSize: Theme.text.titleSmall.fontSize,
                                    weight: 600 })
                    color: Theme.scheme.onSurface
                }

                Row {
                    spacing: 10

                    FavoriteLikeBarButton {
                        objectName: "playerBarLike"
                        isLiked: model.liked
                        action: model.canLike ? () => model.toggleLike() : null
                    }

                    BadgedIconButton {
                        objectName: "playerBarComments"
                        iconSize: 20
                        tooltip: "评论"
                        icon: "chat_bubble_outline"
                        badgedIcon: 57345
                        badgedIconSize: 24
                        badgeText: model.commentBadge
                        action: model.canOpenComments ? () => model.openComments() : null
                    }
                }
            }
        }

        Item { Layout.preferredWidth: 30 }

        // Transport and progress.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 4
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 8

                DesktopQueueModeAttach {
                    objectName: "playerBarQueueMode"
                    anchors.verticalCenter: parent.verticalCenter
                    mode: Player.queueMode
                    iconSize: 20
                    enabled: model.queueControlsEnabled
                    changeMode: model.queueControlsEnabled ? m => Player.setQueueMode(m) : null
                }
                BarIconButton {
                    objectName: "playerBarPrevious"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    iconSize: 24
                    icon: "skip_previous"
                    // No tooltip on this one; a screen reader still knows it by name.
                    Accessible.name: "上一首"
                    action: model.canGoPrevious ? () => Player.skipToPrevious() : null
                }
                DesktopPlayPauseButton {
                    objectName: "playerBarPlayPause"
                    anchors.verticalCenter: parent.verticalCenter
                    playing: Player.isPlaying
                    action: model.canTogglePlayback ? () => Player.togglePlayback() : null
                }
                BarIconButton {
                    objectName: "playerBarNext"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    iconSize: 24
                    icon: "skip_next"
                    // No tooltip on this one; a screen reader still knows it by name.
                    Accessible.name: "下一首"
                    action: model.canGoNext ? () => Player.skipToNext() : null
                }
                DesktopVolumnAttach {
                    objectName: "playerBarVolume"
                    anchors.verticalCenter: parent.verticalCenter
                    volume: Player.volume
                    iconSize: 20
                    tooltip: "音量"
                    enabled: model.queueControlsEnabled
                    setVolume: model.queueControlsEnabled ? v => Player.setVolume(v) : null
                    toggleMute: model.queueControlsEnabled
                                ? () => Player.toggleMuteReturningVolume() : null
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                Text {
                    objectName: "playerBarPosition"
                    Layout.preferredWidth: 38
                    text: model.positionText
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.labelSmall.fontSize
                    font.weight: 600
                    color: Theme.scheme.onSurfaceVariant
                }

                Slider {
                    id: progress
                    objectName: "playerBarProgress"
                    Accessible.name: "播放进度"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 20
                    from: 0
                    to: 1
                    value: PlayerControlRules.secondAlignedPixelFraction(model.positionMs,
                                                                         model.durationMs,
                                                                         availableWidth)
                    enabled: model.canSeek
                    live: true
                    // Every step of a drag and every click on the track seeks at once.
                    onMoved: model.seekToFraction(value)

                    background: Item {
                        x: progress.leftPadding
                        y: progress.topPadding + progress.availableHeight / 2 - height / 2
                        width: progress.availableWidth
                        height: 2.5

                        Rectangle {
                            anchors.fill: parent
                            radius: height / 2
                            color: ComponentRules.withOpacity(Theme.scheme.onSurface,
                                                              progress.enabled ? 0.16 : 0.08)
                        }
                        Rectangle {
                            width: progress.visualPosition * parent.width
                            height: parent.height
                            radius: height / 2
                            color: progress.enabled
                                   ? Theme.scheme.primary
                                   : ComponentRules.withOpacity(Theme.scheme.onSurface, 0.28)
                        }
                    }
                    handle: Rectangle {
                        x: progress.leftPadding + progress.visualPosition
                           * (progress.availableWidth - width)
                        y: progress.topPadding + progress.availableHeight / 2 - height / 2
                        width: 6
                        height: 6
                        radius: 3
                        color: progress.enabled ? Theme.scheme.primary
                                                : ComponentRules.withOpacity(Theme.scheme.onSurface, 0.28)

                        // The overlay ring under the pointer.
                        Rectangle {
                            anchors.centerIn: parent
                            width: 20
                            height: 20
                            radius: 10
                            color: ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
                            visible: progress.enabled && (progress.hovered || progress.pressed)
                        }
                    }
                }

                Text {
                    objectName: "playerBarDuration"
                    Layout.preferredWidth: 38
                    horizontalAlignment: Text.AlignRight
                    text: model.durationText
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.labelSmall.fontSize
                    font.weight: 600
                    color: Theme.scheme.onSurfaceVariant
                }
            }
        }

        // Quality, parts and queue, at the end.
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            Layout.fillHeight: true

            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                DesktopQualityAttach {
                    objectName: "playerBarQuality"
                    anchors.verticalCenter: parent.verticalCenter
                    options: Player.qualityOptions
                    select: id => Player.switchAudioQuality(id)
                }
                BadgedIconButton {
                    objectName: "playerBarParts"
                    anchors.verticalCenter: parent.verticalCenter
                    iconSize: 22
                    tooltip: "选择分 P"
                    icon: "featured_play_list"
                    badgedIcon: 57346
                    badgedIconSize: 26
                    badgeText: model.partBadge
                    action: model.canSelectPart ? () => partPanel.toggle() : null
                }
                BarIconButton {
                    objectName: "playerBarQueue"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    iconSize: 20
                    icon: "queue_music"
                    // No tooltip on this one; a screen reader still knows it by name.
                    Accessible.name: "播放队列"
                    action: model.queueControlsEnabled ? () => queuePanel.toggle() : null
                }
            }
        }
    }
}
