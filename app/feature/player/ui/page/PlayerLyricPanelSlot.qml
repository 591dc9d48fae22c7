import QtQuick
import QtQuick.Layouts
import Varnette

// The place of the lyric panel (and of the compact lyric page) until the lyric views are
// built: it says that there are no lyrics here yet.
Item {
    id: root

    property string title: ""
    property color accentColor: Theme.scheme.primary
    property bool hasItem: false

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width
        spacing: 10
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "music_note"
            size: 36
            color: ComponentRules.withOpacity(root.accentColor, 0.7)
        }
        Text {
            objectName: "lyricSlotText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.hasItem ? "歌词暂未提供" : "暂无播放内容"
            textFormat: Text.PlainText
            color: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.62)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.titleMedium.fontSize
        }
        Text {
            Layout.fillWidth: true
            visible: root.hasItem
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.45)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.bodyMedium.fontSize
        }
    }
}
