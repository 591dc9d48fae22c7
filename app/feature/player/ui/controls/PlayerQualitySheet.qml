import QtQuick
import Varnette

// The quality sheet of the compact player: one row per quality of the stream, the one that
// plays checked. A tap closes the sheet first and then hands the row's id to the action, also
// for the quality that already plays (the player then changes nothing).
Item {
    id: root

    readonly property alias sheet: sheet
    readonly property bool opened: sheet.opened
    // The options as they were at opening, and the action of that opening.
    property var shownOptions: []
    property var selectAction: null

    signal closed

    // Shows `options` (maps of id, label and selected) as they are now; `select` takes the
    // chosen option's id.
    function show(options, select) {
        shownOptions = Array.from(options ?? [])
        selectAction = select ?? null
        sheet.open()
    }

    function choose(id) {
        const select = selectAction
        sheet.close()
        if (typeof select === "function")
            select(id)
    }

    BottomSheet {
        id: sheet
        accessibleName: "音质"
        color: Theme.scheme.surface
        onClosed: root.closed()

        // Scrolls when the window is too short for every row.
        contentComponent: Flickable {
            implicitHeight: list.implicitHeight
            contentWidth: width
            contentHeight: list.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: list
                width: parent.width
                spacing: 10
                topPadding: 4
                leftPadding: 16
                rightPadding: 16
                bottomPadding: 24

                Repeater {
                    model: root.shownOptions

                    Rectangle {
                        id: row
                        objectName: "qualityRow"
                        required property var modelData
                        readonly property bool selected: modelData.selected === true
                        activeFocusOnTab: true
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: row.modelData.label
                        Accessible.focusable: true
                        Accessible.checkable: true
                        Accessible.checked: row.selected
                        Accessible.onPressAction: root.choose(row.modelData.id)
                        Keys.onSpacePressed: root.choose(row.modelData.id)
                        Keys.onReturnPressed: root.choose(row.modelData.id)
                        Keys.onEnterPressed: root.choose(row.modelData.id)
                        FocusRing { cornerRadius: row.radius }
                        width: list.width - list.leftPadding - list.rightPadding
                        height: 52
                        radius: 14
                        color: selected ? ComponentRules.withOpacity(Theme.scheme.primary, 0.1)
                                        : rowHover.hovered
                                          ? ComponentRules.withOpacity(Theme.scheme.onSurface, 0.05)
                                          : "transparent"

                        Text {
                            anchors.left: parent.left
                            anchors.leftMargin: 16
                            anchors.right: mark.left
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.text.bodyLarge.fontSize
                            font.weight: Font.Bold
                            color: row.selected ? Theme.scheme.primary : Theme.scheme.onSurface
                        }

                        AppIcon {
                            id: mark
                            objectName: row.selected ? "qualityCheck" : "qualityPlay"
                            anchors.right: parent.right
                            anchors.rightMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            name: row.selected ? "check" : "play_arrow"
                            size: 22
                            color: row.selected ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
                        }

                        HoverHandler {
                            id: rowHover
                            cursorShape: Qt.PointingHandCursor
                        }
                        TapHandler {
                            onTapped: root.choose(row.modelData.id)
                        }
                    }
                }
            }
        }
    }
}
