import QtQuick
import Varnette

// The lyric offset sheet: half-second steps, the offset between the two buttons. It stays
// open after a press.
Item {
    id: root

    readonly property alias sheet: sheet
    readonly property bool opened: sheet.opened
    property bool overRoot: false

    function show() { sheet.open() }
    function close() { sheet.close() }

    BottomSheet {
        id: sheet
        accessibleName: "歌词偏移"
        radius: 12
        overRoot: root.overRoot
        color: Theme.scheme.surface

        contentComponent: Item {
            objectName: "lyricOffsetSheetContent"
            implicitHeight: 112

            LyricOffsetSheetController { id: offset }

            Row {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -8
                spacing: 8

                BarIconButton {
                    objectName: "lyricOffsetMinus"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 44
                    icon: "remove"
                    iconSize: 26
                    tooltip: "歌词延后 0.5 秒"
                    action: () => offset.adjust(-500)
                }
                Text {
                    objectName: "lyricOffsetText"
                    width: 96
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: offset.offsetText
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.titleLarge.fontSize
                    font.bold: true
                    color: Theme.scheme.onSurface
                }
                BarIconButton {
                    objectName: "lyricOffsetPlus"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 44
                    icon: "add"
                    iconSize: 26
                    tooltip: "歌词提前 0.5 秒"
                    action: () => offset.adjust(500)
                }
            }
        }
    }
}
