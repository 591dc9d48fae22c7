import QtQuick

// The strip that moves a frameless window. The move starts only once the pointer has gone
// more than 3 pixels from the press: a system move begun on the press itself would swallow
// the window manager's double click, which maximises or restores.
MouseArea {
    id: root

    readonly property real moveThreshold: 3
    property point pressPoint
    property bool moveStarted: false

    signal moveRequested()
    signal maximizeToggled()

    acceptedButtons: Qt.LeftButton
    onPressed: mouse => {
        pressPoint = Qt.point(mouse.x, mouse.y)
        moveStarted = false
    }
    onPositionChanged: mouse => {
        if (!pressed || moveStarted)
            return
        if (Math.abs(mouse.x - pressPoint.x) > moveThreshold
                || Math.abs(mouse.y - pressPoint.y) > moveThreshold) {
            moveStarted = true
            moveRequested()
        }
    }
    onDoubleClicked: maximizeToggled()
}
