import QtQuick
import QtQuick.Layouts
import Varnette

// The home tab: recent playback above the site's music ranking, in one list that can always
// be pulled down; pulling it reloads the ranking only.
Rectangle {
    id: page

    required property var route
    // How far the list must be pulled past its top for a refresh.
    readonly property real pullDistance: 64

    objectName: "HomePage"
    Accessible.role: Accessible.Pane
    Accessible.name: "首页"
    color: Theme.data.pageBackground

    Flickable {
        id: list
        objectName: "homeList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 48
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        onDragEnded: {
            if (contentY < -page.pullDistance)
                rankingSection.bridge.refresh()
        }

        ColumnLayout {
            id: content
            x: 28
            y: 24
            width: list.width - 56
            spacing: 0

            RecentPlaybackSection {
                Layout.fillWidth: true
            }
            Item {
                Layout.preferredHeight: 30
            }
            MusicRankingSection {
                id: rankingSection
                Layout.fillWidth: true
            }
            BottomPageSpacer {
                type: "tab"
            }
        }
    }

    // The pull-down's indicator, spinning until the new ranking is in.
    BusyRing {
        objectName: "refreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(8, -list.contentY - size - 8)
        size: 26
        visible: rankingSection.bridge.refreshing || list.contentY < -8
        opacity: rankingSection.bridge.refreshing ? 1 : Math.min(1, -list.contentY / page.pullDistance)
    }
}
