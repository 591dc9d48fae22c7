import QtQuick
import QtQuick.Window
import Varnette

// The end of a scrolling page: room for the narrow layout's bottom chrome, none on the desktop.
Item {
    // "tab" or "overlay".
    property string type: "tab"

    // The window's own width, read from the window: the compiled binding did not follow the
    // attached `Window.width`, so a spacer kept the height of the width it was made at.
    readonly property var shownIn: Window.window

    // Not 0: a column leaves out an item of no width, and the pages' footers are columns.
    implicitWidth: 1
    // A desktop window has no bottom inset.
    implicitHeight: ComponentRules.bottomPageSpacerHeight(type, shownIn ? shownIn.width : 0, 0)
}
