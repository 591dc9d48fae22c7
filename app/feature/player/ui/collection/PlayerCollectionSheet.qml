import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnette

// The "加到歌单" sheet: the user's own collections (not "我喜欢"), the most recently updated
// first, with their counts and whether the item is in each. A tap closes the sheet, then adds
// the item through the model, which the opener keeps so that its toast still shows.
Item {
    id: root

    // Kept by the opener; its item is what the sheet adds.
    required property PlayerCollectionSheetModel model
    readonly property alias sheet: sheet
    readonly property bool opened: sheet.opened

    function show() {
        sheet.open()
    }

    BottomSheet {
        id: sheet
        accessibleName: "加到歌单"
        overRoot: true
        initialFraction: 0.68
        minFraction: 0.34
        maxFraction: 0.9
        contentComponent: ColumnLayout {
            spacing: 10
            Text {
                objectName: "collectionSheetTitle"
                Layout.leftMargin: 20
                Layout.topMargin: 6
                text: "加到歌单"
                color: Theme.scheme.onSurface
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.titleLarge.fontSize
                font.weight: 700
            }
            ListView {
                objectName: "collectionList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 14
                Layout.rightMargin: 14
                clip: true
                spacing: 10
                model: root.model.rows
                delegate: Rectangle {
                    id: row
                    objectName: "collectionRow"
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: row.modelData.name + " " + row.modelData.countText
                    Accessible.focusable: true
                    Accessible.onPressAction: row.choose()
                    Keys.onSpacePressed: row.choose()
                    Keys.onReturnPressed: row.choose()
                    Keys.onEnterPressed: row.choose()
                    FocusRing { cornerRadius: 16 }
                    required property var modelData
                    readonly property bool contains: modelData.contains
                    width: ListView.view.width
                    height: 64
                    radius: 16
                    color: contains ? ComponentRules.withOpacity(Theme.scheme.primary, 0.1)
                                    : (hover.hovered ? ComponentRules.withOpacity(Theme.scheme.onSurface, 0.05)
                                                     : "transparent")
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 40
                            Layout.preferredHeight: 40
                            radius: 20
                            color: row.contains ? Theme.scheme.primary
                                                : ComponentRules.withOpacity(Theme.scheme.primary, 0.14)
                            AppIcon {
                                anchors.centerIn: parent
                                name: "folder_open"
                                size: 20
                                color: row.contains ? Theme.scheme.onPrimary : Theme.scheme.primary
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: Theme.scheme.onSurface
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.text.bodyLarge.fontSize
                                font.weight: 600
                            }
                            Text {
                                text: row.modelData.countText
                                color: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.6)
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.text.bodySmall.fontSize
                            }
                        }
                        AppIcon {
                            name: row.contains ? "check_circle" : "add_circle_outline"
                            size: 24
                            color: row.contains ? Theme.scheme.primary
                                                : ComponentRules.withOpacity(Theme.scheme.onSurface, 0.55)
                        }
                    }
                    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                    TapHandler {
                        onTapped: row.choose()
                    }
                    function choose() {
                        const id = row.modelData.id
                        const model = root.model
                        sheet.close()
                        model.addTo(id)
                    }
                }
            }
        }
    }
}
