import QtQuick
import QtQuick.Layouts
import Varnette

// The compact player's middle page: the artwork with title, subtitle, liked button and the
// listener badge; the status line and the tool bar; the progress and the transport.
Item {
    id: root

    required property PlayerPageBridge pageBridge
    property var openParts: null
    property var addToCollection: null
    property var openQuality: null
    property var openComments: null
    property var like: null
    property var seek: null
    property var openQueue: null
    // The screen's height, which sizes the artwork.
    property real screenHeight: height
    property real bottomInset: 0

    readonly property real artSide: Math.max(190, Math.min(320, screenHeight * 0.31))

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Hero and title.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 14
            // Flies from the mini player's cover as the page comes in, and back as it leaves.
            SharedElement {
                objectName: "compactArtworkElement"
                tag: "artwork"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 12
                Layout.preferredWidth: root.artSide
                Layout.preferredHeight: root.artSide
                PlayerArtworkFrame {
                    objectName: "compactArtwork"
                    anchors.fill: parent
                    coverUrl: root.pageBridge.coverUrl
                }
            }
            PlayerTrackHeader {
                Layout.fillWidth: true
                Layout.topMargin: 10
                title: root.pageBridge.title
                subtitle: root.pageBridge.hasShownItem
                          ? root.pageBridge.subtitle
                          : "从搜索页选一条视频或音频后，这里会显示当前播放信息。"
                likeEnabled: root.pageBridge.hasShownItem
                liked: root.pageBridge.liked
                like: root.like
            }
            PlayerBadge {
                objectName: "audienceBadge"
                visible: root.pageBridge.audienceLabel !== ""
                text: root.pageBridge.audienceLabel
            }
        }

        Item { Layout.fillHeight: true }

        // Status and tools.
        PlayerPlaybackStatusChip {
            objectName: "statusChip"
            Layout.fillWidth: true
            text: root.pageBridge.statusText
            isError: root.pageBridge.statusIsError
        }
        Item { Layout.preferredHeight: root.pageBridge.statusText !== "" ? 6 : 0 }
        RowLayout {
            objectName: "playerToolBar"
            Layout.fillWidth: true
            spacing: 0
            Item { Layout.fillWidth: true }
            BadgedIconButton {
                objectName: "toolPartsButton"
                icon: "playlist_play"
                badgedIcon: 57346
                badgedIconSize: 26
                badgeText: root.pageBridge.partBadge === "" ? undefined : root.pageBridge.partBadge
                defaultBadgeOffset: Qt.point(-4, 4)
                accessibleName: "选择分 P"
                action: root.openParts
            }
            Item { Layout.fillWidth: true }
            BarIconButton {
                objectName: "toolCollectionButton"
                implicitWidth: 40
                implicitHeight: 40
                icon: "create_new_folder"
                iconSize: 24
                opacity: actionable ? 1 : 0.38
                accessibleName: "加到歌单"
                action: root.addToCollection
            }
            Item { Layout.fillWidth: true }
            Item {
                objectName: "toolQualityButton"
                readonly property bool actionable: typeof root.openQuality === "function"
                implicitWidth: 40
                implicitHeight: 40
                opacity: actionable ? 1 : 0.38
                activeFocusOnTab: actionable
                Accessible.role: Accessible.Button
                Accessible.name: "音质 " + PlayerControlRules.qualityBadgeLabel(Player.qualityOptions)
                Accessible.focusable: actionable
                Accessible.onPressAction: if (actionable) root.openQuality()
                Keys.onSpacePressed: if (actionable) root.openQuality()
                Keys.onReturnPressed: if (actionable) root.openQuality()
                Keys.onEnterPressed: if (actionable) root.openQuality()
                FocusRing { cornerRadius: 20 }
                PlayerQualityBadge {
                    anchors.centerIn: parent
                    label: PlayerControlRules.qualityBadgeLabel(Player.qualityOptions)
                }
                TapHandler { enabled: parent.actionable; onTapped: root.openQuality() }
            }
            Item { Layout.fillWidth: true }
            BadgedIconButton {
                objectName: "toolCommentButton"
                icon: "chat_bubble_outline"
                badgedIcon: 57345
                badgedIconSize: 26
                badgeText: root.pageBridge.commentBadge === "" ? undefined : root.pageBridge.commentBadge
                defaultBadgeOffset: Qt.point(-4, 4)
                accessibleName: "评论"
                action: root.openComments
            }
            Item { Layout.fillWidth: true }
        }

        Item { Layout.preferredHeight: 10 }
        PlayerProgressSection {
            objectName: "progressSection"
            Layout.fillWidth: true
            positionMs: Player.positionMs
            durationMs: Player.durationMs
            enabled: Player.progressReady
            itemKey: root.pageBridge.hasShownItem ? root.pageBridge.shownItem.stableId : ""
            seek: root.seek
        }
        Item { Layout.preferredHeight: 6 }
        PlayerTransportControls {
            Layout.fillWidth: true
            toggleQueueMode: function() { Player.toggleQueueMode() }
            previous: function() { Player.skipToPrevious() }
            playPause: function() { Player.togglePlayback() }
            next: function() { Player.skipToNext() }
            openQueue: root.openQueue
        }
        Item { Layout.preferredHeight: root.bottomInset > 0 ? 8 : 18 }
    }
}
