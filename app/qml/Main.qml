import QtQuick
import Varnette

// A plain Window, not the controls' ApplicationWindow: importing the controls before the first
// frame cost some 15 ms of the start. The controls take the theme's font family from the
// application's font, which the start sets.
Window {
    id: window

    width: 1050
    height: 700
    minimumWidth: 1050
    minimumHeight: 700
    visible: false
    title: "Varnette"
    color: Theme.data.pageBackground

    // Set once the window has drawn its first frame. The shell is loaded by its address after
    // that, so neither its objects nor its many types hold up the window's first frame.
    property bool shellShown: false

    Loader {
        objectName: "shellLoader"
        anchors.fill: parent
        source: window.shellShown ? "MainWindowContent.qml" : ""
    }
}
