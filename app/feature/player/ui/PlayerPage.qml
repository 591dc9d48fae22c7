import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnette

// The compact player page of a tab: the top bar with its page indicator over three swipe
// pages (information, main, lyrics), centred and at most 520 wide, over the backdrop tinted
// by the cover. It starts on the main page. The route's item is loaded after the first frame
// (and after the frame that follows a changed item); the item already current keeps its queue.
Item {
    id: root

    required property var route
    // The PlayableItem to show first, or null for the current playback.
    readonly property var initialItem: RouteExtras.playableItem(route.extra)
    readonly property alias bridge: bridge
    readonly property alias currentIndex: pager.currentIndex
    readonly property alias pager: pager
    readonly property alias collectionSheet: collectionSheet
    readonly property alias queueSheet: queueSheet

    objectName: "PlayerPage"
    Accessible.role: Accessible.Pane
    Accessible.name: "播放页"

    PlayerPageBridge {
        id: bridge
        initialItem: root.initialItem
        followsAudience: true
        onInitialItemLoadRequested: Qt.callLater(bridge.loadInitialItem)
    }

    // Its item is taken when the sheet opens: playback moving on meanwhile must not change
    // what the sheet adds.
    PlayerCollectionSheetModel {
        id: collectionModel
    }

    function openCollectionSheet() {
        collectionModel.item = bridge.shownItem
        collectionSheet.show()
    }

    Component.onCompleted: {
        Navigation.markPlayerPageVisible()
        Qt.callLater(bridge.loadInitialItem)
    }
    Component.onDestruction: Navigation.markPlayerPageHidden()

    Rectangle {
        anchors.fill: parent
        color: Theme.scheme.surface
    }

    PlayerDynamicBackdrop {
        anchors.fill: parent
        desktop: false
        accentColor: bridge.hasAccentColor ? bridge.accentColor : undefined
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 520)
        spacing: 0

        PlayerTopBar {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            currentIndex: pager.currentIndex
            close: function() { AppRouter.pop() }
            openInApp: bridge.hasShownItem ? function() { bridge.openInApp() } : null
        }

        SwipeView {
            id: pager
            objectName: "playerPager"
            Accessible.name: "播放页面"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: 1
            clip: true
            // Not a stop of its own: as one, it handed the focus back to the control last
            // focused inside it, so after one round Tab skipped every control of the pages.
            activeFocusOnTab: false

            Item {
                Accessible.role: Accessible.Pane
                Accessible.name: "播放信息"
                // The pages beside the shown one stay out of the accessibility tree and of
                // the Tab chain; they show while the pager moves.
                visible: SwipeView.isCurrentItem || pager.contentItem.moving
                PlayerMetaPage {
                    objectName: "playerMetaPage"
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    pageBridge: bridge
                }
            }

            Item {
                Accessible.role: Accessible.Pane
                Accessible.name: "播放控制"
                visible: SwipeView.isCurrentItem || pager.contentItem.moving
                PlayerMainPage {
                    objectName: "playerMainPage"
                    anchors.fill: parent
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    pageBridge: bridge
                    screenHeight: root.height
                    like: bridge.hasShownItem ? function() { bridge.toggleLike() } : null
                    addToCollection: bridge.hasShownItem ? function() { root.openCollectionSheet() } : null
                    openParts: bridge.canPickParts ? function() { partSheet.show() } : null
                    openQuality: bridge.hasShownItem && Player.qualityOptions.length > 0
                                 ? function() { qualitySheet.show(Player.qualityOptions,
                                                                  function(id) { Player.switchAudioQuality(id) }) }
                                 : null
                    openComments: bridge.hasShownItem
                                  ? function() {
                                      const target = bridge.commentTarget()
                                      if (target)
                                          AppRouter.push("/comments", target)
                                  }
                                  : null
                    seek: function(fraction) { Player.seekToFraction(fraction) }
                    openQueue: function() { queueSheet.show() }
                }
            }

            Item {
                Accessible.role: Accessible.Pane
                Accessible.name: "歌词"
                visible: SwipeView.isCurrentItem || pager.contentItem.moving
                PlayerLyricPage {
                    objectName: "playerLyricPage"
                    anchors.fill: parent
                    isActive: pager.currentIndex === 2
                    currentItem: bridge.hasShownItem ? bridge.shownItem : null
                    positionMs: Player.positionMs
                    durationMs: Player.durationMs
                    accentColor: bridge.hasAccentColor ? bridge.accentColor : null
                    onSeek: positionMs => Player.seekToMs(positionMs)
                }
            }
        }
    }

    PlayerQueueSheet { id: queueSheet }
    PlayerPartSelectorSheet { id: partSheet }
    PlayerQualitySheet { id: qualitySheet }
    PlayerCollectionSheet {
        id: collectionSheet
        model: collectionModel
    }
}
