import QtQuick
import QtQuick.Layouts
import Varnette

// The compact player's information page: the info sheet, eight statistics and the
// description, tinted by the cover colour (the primary colour until there is one).
Flickable {
    id: root

    required property PlayerPageBridge pageBridge
    readonly property color accent: pageBridge.hasAccentColor ? pageBridge.accentColor
                                                              : Theme.scheme.primary

    contentHeight: column.implicitHeight + 24
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true

    ColumnLayout {
        id: column
        width: root.width
        spacing: 14

        // The info sheet.
        Rectangle {
            objectName: "metaSheet"
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: sheetColumn.implicitHeight + 28
            radius: 18
            color: ComponentRules.withOpacity(Theme.scheme.surface, Theme.dark ? 0.42 : 0.62)
            border.width: 1
            border.color: ComponentRules.withOpacity(root.accent, 0.28)
            ColumnLayout {
                id: sheetColumn
                anchors.fill: parent
                anchors.margins: 14
                spacing: 0
                Text {
                    text: "播放信息"
                    color: Theme.scheme.onSurface
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.titleMedium.fontSize
                    font.weight: 700
                    Layout.bottomMargin: 8
                }
                Repeater {
                    model: root.pageBridge.metaRows
                    ColumnLayout {
                        id: metaRow
                        objectName: "metaRow"
                        required property var modelData
                        required property int index
                        readonly property string label: modelData.label
                        readonly property string value: modelData.value
                        Layout.fillWidth: true
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: 9
                            Layout.bottomMargin: 9
                            spacing: 8
                            Text {
                                Layout.preferredWidth: 64
                                Layout.alignment: Qt.AlignTop
                                text: metaRow.label
                                color: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.6)
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.text.bodyMedium.fontSize
                            }
                            Text {
                                Layout.fillWidth: true
                                text: metaRow.value
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: Theme.scheme.onSurface
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.text.bodyMedium.fontSize
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            visible: metaRow.index < root.pageBridge.metaRows.length - 1
                            height: 1
                            color: ComponentRules.withOpacity(root.accent, 0.18)
                        }
                    }
                }
            }
        }

        // The statistics.
        GridLayout {
            objectName: "statsGrid"
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 10
            rowSpacing: 10
            Repeater {
                model: root.pageBridge.statEntries
                Rectangle {
                    id: stat
                    objectName: "statCard"
                    required property var modelData
                    Layout.fillWidth: true
                    // Tiles 1.85 times as wide as high, but no taller than their content needs
                    // where the column is as wide as the page allows.
                    Layout.preferredHeight: Math.min((column.width - 10) / 2 / 1.85, 84)
                    radius: 16
                    color: ComponentRules.withOpacity(Theme.scheme.surface, Theme.dark ? 0.42 : 0.62)
                    border.width: 1
                    border.color: ComponentRules.withOpacity(root.accent, 0.22)
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 10
                        Rectangle {
                            Layout.preferredWidth: 34
                            Layout.preferredHeight: 34
                            radius: 10
                            color: ComponentRules.withOpacity(root.accent, 0.16)
                            AppIcon {
                                anchors.centerIn: parent
                                name: stat.modelData.icon
                                size: 20
                                color: Qt.darker(root.accent, Theme.dark ? 0.8 : 1.25)
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                text: stat.modelData.label
                                color: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.6)
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.text.labelMedium.fontSize
                            }
                            Text {
                                Layout.fillWidth: true
                                text: stat.modelData.value
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: Theme.scheme.onSurface
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.text.titleSmall.fontSize
                                font.weight: 700
                            }
                        }
                    }
                }
            }
        }

        // The description.
        Rectangle {
            objectName: "descriptionCard"
            Layout.fillWidth: true
            visible: root.pageBridge.description !== ""
            implicitHeight: descriptionColumn.implicitHeight + 28
            radius: 18
            color: ComponentRules.withOpacity(Theme.scheme.surface, Theme.dark ? 0.42 : 0.62)
            border.width: 1
            border.color: ComponentRules.withOpacity(root.accent, 0.28)
            ColumnLayout {
                id: descriptionColumn
                anchors.fill: parent
                anchors.margins: 14
                spacing: 8
                Text {
                    text: "简介"
                    color: Theme.scheme.onSurface
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.titleMedium.fontSize
                    font.weight: 700
                }
                Text {
                    Layout.fillWidth: true
                    text: root.pageBridge.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.8)
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.bodyMedium.fontSize
                }
            }
        }
    }
}
