import QtQuick
import QtQuick.Controls
import Varnette

ApplicationWindow {
    id: window

    width: 1050
    height: 700
    minimumWidth: 1050
    minimumHeight: 700
    visible: false
    title: "Varnette"
    color: Theme.data.pageBackground
    font.family: Theme.fontFamily

    // Set once the window has drawn its first frame. The shell is loaded by its address after
    // that, so neither its objects nor its many types hold up the window's first frame.
    property bool shellShown: false

    Loader {
        objectName: "shellLoader"
        anchors.fill: parent
        source: window.shellShown ? "MainWindowContent.qml" : ""
    }
}
