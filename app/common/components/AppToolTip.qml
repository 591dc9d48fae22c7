import QtQuick
import QtQuick.Controls
import Varnette

// The tooltip of the application's controls, in the theme's colours (the inverse surface and
// its text) rather than the style's. Its text is bound, not copied when it opens, so a tooltip
// that shows while its control changes (play turning into pause) says what the control does now.
ToolTip {
    id: tip

    // Whether the pointer rests on the control; the tooltip shows after `delay`.
    property bool shown: false

    objectName: "appToolTip"
    // Not once its control has left the window (a page popped under the pointer): the delay
    // would end with a popup that has no window to open in.
    visible: shown && text !== "" && parent !== null && parent.Window.window !== null
    delay: 600
    topPadding: 5
    bottomPadding: 5
    leftPadding: 8
    rightPadding: 8

    contentItem: Text {
        objectName: "appToolTipText"
        text: tip.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.bodySmall.fontSize
        color: Theme.scheme.onInverseSurface
    }

    background: Rectangle {
        objectName: "appToolTipBackground"
        radius: 4
        color: Theme.scheme.inverseSurface
    }
}
