import QtQuick
import QtQuick.Layouts
import Varnette

// "最近播放": the last played items, newest first, in one horizontal row; nothing at all
// while there are none, and the loading view while the store still opens them. A tap plays
// that item alone.
ColumnLayout {
    id: root

    objectName: "recentPlayback"
    visible: LocalStore.opening || recent.entries.length > 0
    spacing: 12

    RecentPlaybackSectionBridge { id: recent }

    Text {
        text: "最近播放"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.headlineSmall.fontSize
        font.weight: Font.Black
        color: Theme.scheme.onSurface
    }

    Item {
        objectName: "recentLoading"
        visible: LocalStore.opening
        Layout.fillWidth: true
        Layout.preferredHeight: 156
        StoreLoadingView { anchors.centerIn: parent }
    }

    ListView {
        id: tiles
        objectName: "recentTiles"
        visible: !LocalStore.opening
        Layout.fillWidth: true
        Layout.preferredHeight: 156
        orientation: ListView.Horizontal
        spacing: 12
        clip: true
        model: recent.entries
        boundsBehavior: Flickable.DragAndOvershootBounds

        delegate: Item {
            id: tile
            required property var modelData
            required property int index
            objectName: "recentTile"
            width: 108
            height: 156
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: tile.modelData.title ?? ""
            Accessible.focusable: true
            Accessible.onPressAction: recent.playAt(tile.index)
            Keys.onSpacePressed: recent.playAt(tile.index)
            Keys.onReturnPressed: recent.playAt(tile.index)
            Keys.onEnterPressed: recent.playAt(tile.index)
            FocusRing { cornerRadius: 10 }

            TapHandler { onTapped: recent.playAt(tile.index) }
            HoverHandler { id: tileHover }

            TintedCoverImage {
                id: cover
                width: 108
                height: 108
                address: tile.modelData.coverUrl
                cornerRadius: 10
                scale: tileHover.hovered ? 1.03 : 1
                Behavior on scale { NumberAnimation { duration: 120 } }
            }
            Text {
                anchors.top: cover.bottom
                anchors.topMargin: 6
                width: parent.width
                text: tile.modelData.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodySmall.fontSize
                color: Theme.scheme.onSurface
            }
        }
    }
}
