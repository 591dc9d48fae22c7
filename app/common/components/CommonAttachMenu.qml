import QtQuick
import QtQuick.Layouts
import Varnette

// A pop-over menu: one row per item (a MenuRow, or an object of its keys: value, label, icon,
// selected), a thin divider between rows. A tap hands the row's value to `action`, then closes
// the topmost pop-over.
Column {
    id: root

    property var items: []
    property var action: null
    property real rowHeight: 44
    property bool dividers: true

    Repeater {
        model: root.items

        Column {
            id: entry
            required property var modelData
            required property int index
            width: root.width

            Rectangle {
                id: tile
                objectName: "menuRow"
                Accessible.role: Accessible.MenuItem
                Accessible.name: entry.modelData.label
                readonly property bool selected: entry.modelData.selected === true
                readonly property color tint: ComponentRules.menuRowColor(Theme.scheme, selected)
                width: parent.width
                height: root.rowHeight
                color: ComponentRules.menuRowBackground(Theme.scheme, tileHover.hovered)

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    spacing: 0

                    IconAndComponent {
                        icon: entry.modelData.icon
                        size: 19
                        color: tile.tint
                    }
                    Item { implicitWidth: 10 }
                    Text {
                        Layout.fillWidth: true
                        text: entry.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodyMedium.fontSize
                        font.weight: tile.selected ? 600 : Theme.text.bodyMedium.fontWeight
                        color: tile.tint
                    }
                    Item {
                        visible: tile.selected
                        implicitWidth: 8
                    }
                    AppIcon {
                        visible: tile.selected
                        name: "check"
                        size: 17
                        color: tile.tint
                    }
                }

                HoverHandler {
                    id: tileHover
                    cursorShape: Qt.PointingHandCursor
                }
                // An exclusive grab on press: the pop-over's backdrop and the row the menu lies
                // over never see the tap.
                TapHandler {
                    gesturePolicy: TapHandler.WithinBounds
                    onTapped: {
                        if (typeof root.action === "function")
                            root.action(entry.modelData.value)
                        Popovers.closeTopmost()
                    }
                }
            }

            Rectangle {
                visible: root.dividers && entry.index < root.items.length - 1
                width: parent.width
                height: 1
                color: ComponentRules.menuDividerColor(Theme.scheme)
            }
        }
    }
}
