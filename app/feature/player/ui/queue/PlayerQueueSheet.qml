import QtQuick
import Varnette

// The queue in a bottom sheet: it opens at 72 % of the height, between 40 % and 92 %, and
// the list scrolls on its own. show() does nothing while the queue is empty.
Item {
    id: root

    readonly property alias sheet: sheet
    readonly property bool opened: sheet.opened

    function show() {
        if (Player.queue.count > 0)
            sheet.open()
    }

    BottomSheet {
        id: sheet
        initialFraction: 0.72
        minFraction: 0.4
        maxFraction: 0.92
        contentComponent: PlayerQueueContent {
            inSidePanel: false
            onCloseRequested: sheet.close()
        }
    }
}
