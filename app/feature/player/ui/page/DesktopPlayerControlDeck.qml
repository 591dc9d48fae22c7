import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnette

// The desktop page's control deck, 84 high: collapse, like and comments on the left; the
// transport and the progress in the middle; quality, parts and queue on the right.
Item {
    id: root

    required property PlayerPageBridge pageBridge
    property var collapse: null
    property var openComments: null
    property var openParts: null
    property var openQueue: null

    readonly property bool canToggle: Player.hasQueue && !Player.isLoading
    readonly property bool canSeek: Player.durationMs > 0 && Player.isReady

    implicitHeight: 84

    // Three columns: 190 on each side and the centre between them, so the transport sits in
    // the middle of the page whatever the slider's width.
    Item {
        id: columns
        anchors.fill: parent
        anchors.leftMargin: 26
        anchors.rightMargin: 26
        anchors.bottomMargin: 10

        RowLayout {
            objectName: "deckLeftColumn"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 190
            spacing: 8
            BarIconButton {
                objectName: "deckCollapseButton"
                icon: "fullscreen_exit"
                iconSize: 20
                tooltip: "收起播放页"
                action: root.collapse
            }
            FavoriteLikeBarButton {
                objectName: "deckLikeButton"
                isLiked: root.pageBridge.liked
                action: root.pageBridge.hasShownItem ? function() { root.pageBridge.toggleLike() } : null
            }
            BadgedIconButton {
                objectName: "deckCommentButton"
                icon: "chat_bubble_outline"
                iconSize: 20
                badgedIcon: 57345
                badgedIconSize: 26
                badgeText: root.pageBridge.commentBadge === "" ? undefined : root.pageBridge.commentBadge
                tooltip: "评论"
                action: root.openComments
            }
            Item { Layout.fillWidth: true }
        }

        ColumnLayout {
            objectName: "deckCentreColumn"
            anchors.left: parent.left
            anchors.leftMargin: 190
            anchors.right: parent.right
            anchors.rightMargin: 190
            anchors.bottom: parent.bottom
            spacing: 4

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 0
                DesktopQueueModeAttach {
                    objectName: "deckQueueMode"
                    mode: Player.queueMode
                    iconSize: 22
                    enabled: Player.hasQueue
                    changeMode: Player.hasQueue ? function(mode) { Player.setQueueMode(mode) } : null
                }
                Item { implicitWidth: 28 }
                BarIconButton {
                    objectName: "deckPreviousButton"
                    icon: "skip_previous"
                    iconSize: 26
                    tooltip: "上一首"
                    action: PlayerControlRules.canSkipPrevious(Player.hasSettledEntry, Player.hasPrevious)
                            ? function() { Player.skipToPrevious() } : null
                }
                Item { implicitWidth: 14 }
                DesktopPlayPauseButton {
                    objectName: "deckPlayPauseButton"
                    playing: Player.isPlaying
                    backgroundColor: Theme.scheme.primary
                    disabledBackgroundColor: ComponentRules.withOpacity(Theme.scheme.primary, 0.32)
                    iconColor: Theme.scheme.onPrimary
                    action: root.canToggle ? function() { Player.togglePlayback() } : null
                }
                Item { implicitWidth: 14 }
                BarIconButton {
                    objectName: "deckNextButton"
                    icon: "skip_next"
                    iconSize: 26
                    tooltip: "下一首"
                    action: PlayerControlRules.canSkipNext(Player.hasSettledEntry, Player.queueMode, Player.hasPrevious)
                            ? function() { Player.skipToNext() } : null
                }
                Item { implicitWidth: 28 }
                DesktopVolumnAttach {
                    objectName: "deckVolume"
                    volume: Player.volume
                    iconSize: 22
                    tooltip: "音量"
                    enabled: Player.hasQueue
                    setVolume: Player.hasQueue ? function(v) { Player.setVolume(v) } : null
                    toggleMute: Player.hasQueue ? function() { return Player.toggleMuteReturningVolume() } : null
                }
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 6
                Text {
                    objectName: "deckPosition"
                    Layout.preferredWidth: 44
                    text: Player.positionText
                    color: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.72)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.labelSmall.fontSize
                    font.weight: 700
                }
                Slider {
                    id: deckSlider
                    objectName: "deckSlider"
                    Accessible.name: "播放进度"
                    Layout.preferredWidth: 300
                    Layout.maximumWidth: 300
                    Layout.fillWidth: true
                    from: 0
                    to: 1
                    enabled: root.canSeek
                    value: PlayerControlRules.secondAlignedPixelFraction(Player.positionMs,
                                                                         Player.durationMs,
                                                                         availableWidth)
                    onMoved: Player.seekToFraction(position)
                    background: Rectangle {
                        x: deckSlider.leftPadding
                        y: deckSlider.topPadding + deckSlider.availableHeight / 2 - height / 2
                        width: deckSlider.availableWidth
                        height: 1
                        color: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.22)
                        Rectangle {
                            width: deckSlider.visualPosition * parent.width
                            height: parent.height
                            color: Theme.scheme.primary
                        }
                    }
                    handle: Rectangle {
                        x: deckSlider.leftPadding + deckSlider.visualPosition * (deckSlider.availableWidth - width)
                        y: deckSlider.topPadding + deckSlider.availableHeight / 2 - height / 2
                        width: 7
                        height: 7
                        radius: 3.5
                        color: deckSlider.enabled ? Theme.scheme.primary
                                                  : ComponentRules.withOpacity(Theme.scheme.onSurface, 0.3)
                    }
                }
                Text {
                    objectName: "deckDuration"
                    Layout.preferredWidth: 44
                    horizontalAlignment: Text.AlignRight
                    text: Player.durationText
                    color: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.72)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.labelSmall.fontSize
                    font.weight: 700
                }
            }
        }

        RowLayout {
            objectName: "deckRightColumn"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 190
            spacing: 16
            Item { Layout.fillWidth: true }
            DesktopQualityAttach {
                objectName: "deckQuality"
                options: Player.qualityOptions
                select: function(id) { Player.switchAudioQuality(id) }
            }
            BadgedIconButton {
                objectName: "deckPartsButton"
                icon: "playlist_play"
                iconSize: 22
                badgedIcon: 57346
                badgedIconSize: 26
                badgeText: root.pageBridge.partBadge === "" ? undefined : root.pageBridge.partBadge
                tooltip: "选择分 P"
                action: root.openParts
            }
            BarIconButton {
                objectName: "deckQueueButton"
                icon: "queue_music"
                iconSize: 20
                tooltip: "播放队列"
                action: Player.hasQueue ? root.openQueue : null
            }
        }
    }
}
