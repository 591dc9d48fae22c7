import QtQuick
import QtQuick.Layouts
import Varnette

// One item of a collection page: cover, title and subtitle, play and more; every second row
// on a faint grey band.
Rectangle {
    id: root

    required property int index
    required property string title
    required property string subtitle
    required property string coverUrl

    signal playRequested(int row)
    signal moreRequested(int row)

    objectName: "collectionRow"
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    implicitHeight: 60
    radius: 8
    color: hover.hovered ? ComponentRules.withOpacity(Theme.scheme.onSurface, 0.06)
         : index % 2 === 1 ? Qt.rgba(0xBD / 255, 0xBD / 255, 0xBD / 255, 0.1) : "transparent"

    HoverHandler { id: hover }
    TapHandler { onTapped: root.playRequested(root.index) }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 6
        spacing: 12

        TintedCoverImage {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            address: root.coverUrl
            cornerRadius: 6
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Text {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodyLarge.fontSize
                color: Theme.scheme.onSurface
            }
            Text {
                objectName: "rowSubtitle"
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodySmall.fontSize
                color: Theme.scheme.onSurfaceVariant
            }
        }

        BarIconButton {
            objectName: "rowPlay"
            width: 34
            height: 34
            icon: 57344
            iconSize: 20
            tooltip: "播放"
            action: () => root.playRequested(root.index)
        }
        BarIconButton {
            objectName: "rowMore"
            width: 34
            height: 34
            icon: "more_vert"
            iconSize: 20
            tooltip: "更多"
            action: () => root.moreRequested(root.index)
        }
    }
}
