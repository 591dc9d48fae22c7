import QtQuick
import QtQuick.Controls
import Varnette

// The manual lyric search sheet: a keyword field, the service menu and the hits of the lyrics
// state; a tap on a hit applies it and closes the sheet unless it failed. The first search
// runs after the sheet's first frame, on the first service.
Item {
    id: root

    readonly property alias sheet: sheet
    readonly property bool opened: sheet.opened
    property bool overRoot: false
    property string keyword: ""

    function show(keyword) {
        root.keyword = keyword ?? ""
        sheet.open()
    }
    function close() { sheet.close() }

    BottomSheet {
        id: sheet
        accessibleName: "手动匹配歌词"
        radius: 12
        overRoot: root.overRoot
        color: Theme.scheme.surface

        contentComponent: Item {
            id: body
            objectName: "lyricSearchSheetContent"
            implicitHeight: 420 + Qt.inputMethod.keyboardRectangle.height

            LyricSearchSheetController {
                id: search
                initialKeyword: root.keyword
                onCloseRequested: sheet.close()
            }
            Component.onCompleted: Qt.callLater(search.start)

            Item {
                anchors.fill: parent
                anchors.margins: 16
                anchors.bottomMargin: 16 + Qt.inputMethod.keyboardRectangle.height

                Row {
                    id: fields
                    width: parent.width
                    height: 44
                    spacing: 20

                    TextField {
                        id: field
                        objectName: "lyricSearchField"
                        Accessible.name: "搜索歌词"
                        width: parent.width - menu.width - parent.spacing
                        height: parent.height
                        text: root.keyword
                        placeholderText: "搜索歌词"
                        leftPadding: 38
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodyLarge.fontSize
                        color: Theme.scheme.onSurface
                        placeholderTextColor: Theme.scheme.onSurfaceVariant
                        inputMethodHints: Qt.ImhNoPredictiveText
                        background: Rectangle {
                            radius: 8
                            color: Theme.scheme.surfaceContainerHighest
                        }
                        AppIcon {
                            x: 10
                            anchors.verticalCenter: parent.verticalCenter
                            name: "search"
                            size: 20
                            color: Theme.scheme.onSurfaceVariant
                        }
                        onAccepted: search.submit(text)
                    }
                    ComboBox {
                        id: menu
                        objectName: "lyricServerMenu"
                        width: 160
                        height: parent.height
                        model: search.serverLabels
                        currentIndex: search.serverIndex
                        displayText: "平台：" + currentText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodyMedium.fontSize
                        palette.buttonText: Theme.scheme.onSurface
                        background: Rectangle {
                            radius: 8
                            color: Theme.scheme.surfaceContainerHighest
                            border.width: menu.visualFocus ? 2 : 0
                            border.color: Theme.scheme.primary
                        }
                        // The list in the theme's colours, as the app's menus are, not the style's.
                        delegate: ItemDelegate {
                            id: serverRow
                            required property int index
                            required property string modelData
                            objectName: "lyricServerRow"
                            width: menu.width
                            height: 40
                            highlighted: menu.highlightedIndex === index
                            contentItem: Text {
                                text: serverRow.modelData
                                textFormat: Text.PlainText
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                                font: menu.font
                                color: ComponentRules.menuRowColor(Theme.scheme,
                                                                   serverRow.index === menu.currentIndex)
                            }
                            background: Rectangle {
                                color: ComponentRules.menuRowBackground(Theme.scheme,
                                                                        serverRow.highlighted || serverRow.hovered)
                            }
                        }
                        popup.background: Rectangle {
                            objectName: "lyricServerList"
                            radius: 8
                            color: Theme.scheme.surfaceContainerHigh
                            border.width: 1
                            border.color: ComponentRules.menuDividerColor(Theme.scheme)
                        }
                        onActivated: index => search.chooseServer(index, field.text)
                    }
                }

                Item {
                    anchors.top: fields.bottom
                    anchors.topMargin: 16
                    anchors.bottom: parent.bottom
                    width: parent.width

                    BusyRing {
                        anchors.centerIn: parent
                        size: 32
                        visible: search.resultArea === "loading"
                    }
                    Text {
                        objectName: "lyricSearchMessage"
                        anchors.centerIn: parent
                        width: parent.width - 32
                        visible: search.resultArea === "error" || search.resultArea === "empty"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: search.resultArea === "error" ? search.errorText : "没有搜索到结果"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodyMedium.fontSize
                        color: Theme.scheme.onSurfaceVariant
                    }
                    ListView {
                        id: hits
                        objectName: "lyricSearchResults"
                        anchors.fill: parent
                        visible: search.resultArea === "list"
                        clip: true
                        model: search.results
                        boundsBehavior: Flickable.StopAtBounds

                        delegate: Item {
                            id: hit
                            required property int index
                            required property string name
                            required property string artist
                            activeFocusOnTab: search.rowsEnabled
                            Accessible.role: Accessible.Button
                            Accessible.name: hit.name + " · " + hit.artist
                            Accessible.focusable: search.rowsEnabled
                            Accessible.onPressAction: if (search.rowsEnabled) search.apply(hit.index)
                            Keys.onSpacePressed: if (search.rowsEnabled) search.apply(hit.index)
                            Keys.onReturnPressed: if (search.rowsEnabled) search.apply(hit.index)
                            Keys.onEnterPressed: if (search.rowsEnabled) search.apply(hit.index)
                            FocusRing { cornerRadius: 6 }
                            width: ListView.view.width
                            height: 58
                            opacity: search.rowsEnabled ? 1 : 0.5

                            Rectangle {
                                anchors.fill: parent
                                radius: 6
                                color: hover.hovered && search.rowsEnabled
                                       ? Theme.scheme.surfaceContainerHigh : "transparent"
                            }
                            Column {
                                x: 12
                                width: parent.width - 24
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 3
                                Text {
                                    width: parent.width
                                    text: hit.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.text.bodyLarge.fontSize
                                    color: Theme.scheme.onSurface
                                }
                                Text {
                                    width: parent.width
                                    text: hit.artist
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.text.bodySmall.fontSize
                                    color: Theme.scheme.onSurfaceVariant
                                }
                            }
                            Rectangle {
                                visible: hit.index > 0
                                width: parent.width
                                height: 1
                                color: Theme.scheme.outlineVariant
                            }
                            HoverHandler { id: hover }
                            TapHandler {
                                enabled: search.rowsEnabled
                                onTapped: search.apply(hit.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
