import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnette

// The desktop player page, above the whole shell: its own top bar with the window buttons,
// the cover beside the lyrics, a lyric tool rail and the control deck, over the backdrop
// tinted by the cover. The route's item is loaded after the first frame (and after the frame
// that follows a changed item); the item already current keeps its queue.
Item {
    id: root

    required property var route
    // The PlayableItem to show first, or null for the current playback.
    readonly property var initialItem: RouteExtras.playableItem(route.extra)
    readonly property alias bridge: bridge

    objectName: "DesktopPlayerPage"
    Accessible.role: Accessible.Pane
    Accessible.name: "播放页"

    PlayerPageBridge {
        id: bridge
        initialItem: root.initialItem
        onInitialItemLoadRequested: Qt.callLater(bridge.loadInitialItem)
    }

    DesktopPlayerPartSelectorPanel { id: partsPanel }
    DesktopPlayerQueuePanel { id: queuePanel }

    Component {
        id: commentsPanel
        CommentPage {
            route: ({ extra: bridge.commentTarget() })
        }
    }

    function collapse() {
        AppRouter.pop()
    }

    // The router's holder of this page tells when the route closes: the page's side panels
    // go with it at once.
    readonly property bool routeClosing: parent && parent.entry ? parent.entry.leaving : false
    onRouteClosingChanged: if (routeClosing) DesktopSidePanels.closePanelsOf(root)

    Component.onCompleted: {
        Navigation.markPlayerPageVisible()
        DesktopSidePanels.attachHost(panelHost)
        Qt.callLater(bridge.loadInitialItem)
    }
    Component.onDestruction: {
        DesktopSidePanels.detachHost(panelHost)
        DesktopSidePanels.closePanelsOf(root)
        Navigation.markPlayerPageHidden()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.scheme.surface
    }

    PlayerDynamicBackdrop {
        anchors.fill: parent
        desktop: true
        accentColor: bridge.hasAccentColor ? bridge.accentColor : undefined
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        DesktopPlayerTopBar {
            Layout.fillWidth: true
            collapse: root.collapse
        }

        // The hero: the cover and the lyrics as one centred row.
        Item {
            id: hero
            Layout.fillWidth: true
            Layout.fillHeight: true

            readonly property real artSide: Math.max(250, Math.min(360, 0.4 * height))
            readonly property real gap: Math.max(100, Math.min(190, 0.11 * width))
            readonly property real lyricWidth: Math.max(300, Math.min(560, 0.36 * width))

            Row {
                x: 80 + Math.max(0, (hero.width - 80 - width) / 2)
                y: 8 + Math.max(0, (hero.height - 8 - 12 - height) / 2)
                spacing: hero.gap

                DesktopPlayerArtwork {
                    objectName: "desktopArtwork"
                    width: hero.artSide
                    height: hero.artSide
                    anchors.verticalCenter: parent.verticalCenter
                    coverUrl: bridge.coverUrl
                }

                PlayerLyricPanel {
                    id: lyricPanel
                    objectName: "desktopLyricPanel"
                    width: hero.lyricWidth
                    height: 360
                    anchors.verticalCenter: parent.verticalCenter
                    variant: "desktop"
                    currentItem: bridge.hasShownItem ? bridge.shownItem : null
                    positionMs: Player.positionMs
                    durationMs: Player.durationMs
                    accentColor: bridge.hasAccentColor ? bridge.accentColor : null
                    onSeek: positionMs => Player.seekToMs(positionMs)
                }
            }
        }

        DesktopPlayerControlDeck {
            id: deck
            Layout.fillWidth: true
            pageBridge: bridge
            collapse: root.collapse
            openComments: bridge.canOpenComments
                          ? function() { DesktopSidePanels.toggle("player_comments_panel", commentsPanel, 520, root) }
                          : null
            openParts: bridge.canPickParts ? function() { partsPanel.toggle() } : null
            openQueue: function() { queuePanel.toggle() }
        }
    }

    // Side panels opened here line up with the page's content above the deck, as they line
    // up with the content card in the shell, so the deck's buttons stay free to close them.
    Item {
        id: panelHost
        objectName: "playerPagePanelHost"
        x: 12
        y: 12
        width: root.width - 24
        height: Math.max(0, deck.y - 12 - y)
    }

    // The lyric tools: manual search and offset.
    Column {
        objectName: "lyricToolRail"
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80 + 46
        spacing: 4
        BarIconButton {
            objectName: "manualLyricSearchButton"
            icon: "search"
            iconSize: 20
            tooltip: "手动匹配歌词"
            action: bridge.hasShownItem ? () => searchSheet.show(lyricPanel.controller.searchKeyword())
                                        : null
        }
        BarIconButton {
            objectName: "lyricOffsetButton"
            icon: "hourglass_empty"
            iconSize: 20
            tooltip: "歌词偏移"
            action: bridge.hasShownItem ? () => offsetSheet.show() : null
        }
    }

    LyricSearchSheet { id: searchSheet }
    LyricOffsetSheet { id: offsetSheet }
}
