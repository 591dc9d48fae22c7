import QtQuick
import Varnette

// One pill per page: the current one 12 wide in the neutral colour, the others 3 wide and
// faint; changes ease out over 220 ms.
Row {
    id: root

    property int currentIndex: 1
    property int count: 3

    spacing: 8
    Repeater {
        model: root.count
        Rectangle {
            required property int index
            readonly property bool current: index === root.currentIndex
            width: current ? 12 : 3
            height: 3
            radius: 1.5
            color: current ? Theme.data.neutralColor()
                           : ComponentRules.withOpacity(Theme.data.neutralColor(), 0.28)
            Behavior on width { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
            Behavior on color { ColorAnimation { duration: 220; easing.type: Easing.OutCubic } }
        }
    }
}
