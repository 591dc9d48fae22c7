import QtQuick
import Varnette

// The part selector in a bottom sheet that fits its content.
Item {
    id: root

    readonly property alias sheet: sheet
    readonly property bool opened: sheet.opened

    function show() {
        sheet.open()
    }

    BottomSheet {
        id: sheet
        contentComponent: PlayerPartSelectorContent {
            implicitHeight: Math.min(70 + 12 + Player.partCount * 66 + 16, 560)
            inSidePanel: false
            onCloseRequested: sheet.close()
        }
    }
}
