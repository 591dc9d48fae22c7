import QtQuick
import Varnette

// The mark of the control that holds the keyboard focus: a ring in the primary colour just
// outside its parent. The controls take the focus only from the keyboard (Tab), never from a
// click, and the ring hides while the mouse is used, so it shows only for keyboard use.
Rectangle {
    property real cornerRadius: 8

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -2
    radius: cornerRadius + 2
    color: "transparent"
    border.width: 2
    border.color: Theme.scheme.primary
    visible: parent.activeFocus && FocusMarks.shown
}
