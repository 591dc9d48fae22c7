import QtQuick
import QtQuick.Layouts
import Varnette

// The last keywords as chips that wrap; tapping one searches it again.
ColumnLayout {
    id: root

    property var keywords: []
    signal cleared()
    signal chosen(string keyword)

    objectName: "searchHistory"
    spacing: 10

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: "搜索历史"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.titleMedium.fontSize
            font.weight: 600
            color: Theme.scheme.onSurface
        }
        Text {
            objectName: "clearHistory"
            text: "清空"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.bodyMedium.fontSize
            color: Theme.scheme.primary
            TapHandler { onTapped: root.cleared() }
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.keywords
            Rectangle {
                id: chip
                required property string modelData
                objectName: "historyChip"
                width: chipText.implicitWidth + 28
                height: 34
                radius: 17
                color: chipHover.hovered ? Theme.scheme.secondaryContainer
                                         : ComponentRules.searchBarColor(Theme.scheme)
                border.color: Theme.scheme.outlineVariant
                HoverHandler { id: chipHover }
                TapHandler { onTapped: root.chosen(chip.modelData) }
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: chip.modelData
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.bodyMedium.fontSize
                    color: Theme.scheme.onSurface
                }
            }
        }
    }
}
