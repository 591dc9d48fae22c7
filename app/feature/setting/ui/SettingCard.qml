import QtQuick
import Varnette

// A rounded card of a settings page holding a column of content.
Rectangle {
    id: root

    default property alias content: column.data
    property real padding: 20

    height: column.implicitHeight + padding * 2
    radius: 16
    color: Theme.scheme.surfaceContainerLow
    border.width: Theme.dark ? 0 : 1
    border.color: Qt.alpha(Theme.scheme.outlineVariant, 0.6)

    Column {
        id: column
        x: root.padding
        y: root.padding
        width: root.width - root.padding * 2
        spacing: 12
    }
}
