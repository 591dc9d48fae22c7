import QtQuick
import Varnette

// The panel of a collection's action menu: the shared menu on a rounded card.
Rectangle {
    id: root

    property alias items: menu.items
    property alias action: menu.action
    property alias rowHeight: menu.rowHeight
    property real menuWidth: 144

    objectName: "collectionMenu"
    width: menuWidth
    height: menu.implicitHeight + 12
    radius: 12
    color: Theme.scheme.surfaceContainer
    border.color: ComponentRules.withOpacity(Theme.scheme.outlineVariant, 0.8)

    CommonAttachMenu {
        id: menu
        y: 6
        width: parent.width
    }
}
