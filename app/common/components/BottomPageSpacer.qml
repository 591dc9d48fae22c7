import QtQuick
import QtQuick.Window
import Varnette

// The end of a scrolling page: room for the narrow layout's bottom chrome, none on the desktop.
Item {
    // "tab" or "overlay".
    property string type: "tab"

    implicitWidth: 0
    // A desktop window has no bottom inset.
    implicitHeight: ComponentRules.bottomPageSpacerHeight(type, Window.width, 0)
}
