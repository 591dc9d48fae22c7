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
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "清空搜索历史"
            Accessible.focusable: true
            Accessible.onPressAction: root.cleared()
            Keys.onSpacePressed: root.cleared()
            Keys.onReturnPressed: root.cleared()
            Keys.onEnterPressed: root.cleared()
            FocusRing { cornerRadius: 4 }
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
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: chip.modelData
                Accessible.focusable: true
                Accessible.onPressAction: root.chosen(chip.modelData)
                Keys.onSpacePressed: root.chosen(chip.modelData)
                Keys.onReturnPressed: root.chosen(chip.modelData)
                Keys.onEnterPressed: root.chosen(chip.modelData)
                FocusRing { cornerRadius: chip.height / 2 }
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
