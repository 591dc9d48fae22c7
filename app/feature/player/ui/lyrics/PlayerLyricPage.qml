import QtQuick
import Varnette

// The compact player's lyric page: the mobile lyric panel and, with an item, a toolbar at the
// bottom with the manual search and the offset.
Item {
    id: root

    property var currentItem: null
    property bool isActive: true
    property real positionMs: 0
    property real durationMs: 0
    property var accentColor: null
    readonly property alias panel: panel
    readonly property alias searchSheet: searchSheet
    readonly property alias offsetSheet: offsetSheet

    signal seek(real positionMs)

    objectName: "playerLyricPage"

    PlayerLyricPanel {
        id: panel
        anchors.fill: parent
        anchors.bottomMargin: toolbar.visible ? toolbar.height : 0
        variant: "mobile"
        isActive: root.isActive
        currentItem: root.currentItem
        positionMs: root.positionMs
        durationMs: root.durationMs
        accentColor: root.accentColor
        onSeek: positionMs => root.seek(positionMs)
    }

    Row {
        id: toolbar
        objectName: "lyricToolbar"
        visible: root.currentItem !== null && root.currentItem !== undefined
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        height: 44
        spacing: 20

        BarIconButton {
            objectName: "lyricSearchButton"
            anchors.verticalCenter: parent.verticalCenter
            icon: "search"
            iconSize: 22
            tooltip: "手动匹配歌词"
            selected: true
            selectedColor: panel.controller.toolbarColor
            action: () => searchSheet.show(panel.controller.searchKeyword())
        }
        BarIconButton {
            objectName: "lyricOffsetButton"
            anchors.verticalCenter: parent.verticalCenter
            icon: "hourglass_empty"
            iconSize: 22
            tooltip: "歌词偏移"
            selected: true
            selectedColor: panel.controller.toolbarColor
            action: () => offsetSheet.show()
        }
    }

    LyricSearchSheet { id: searchSheet }
    LyricOffsetSheet { id: offsetSheet }
}
