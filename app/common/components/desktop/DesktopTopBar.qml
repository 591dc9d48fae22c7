import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnette

// The strip at the top of the desktop shell's content card: the music search field, which
// opens the drop-down of suggestions and history, and the window buttons. The whole strip
// moves the window when dragged; a double click maximises or restores it.
Item {
    id: bar

    readonly property alias model: model
    readonly property alias field: field

    objectName: "DesktopTopBar"
    implicitHeight: 56

    DesktopTopBarModel {
        id: model
        // The text input holds the keyboard, not the frame around it.
        onReleaseFocus: input.focus = false
    }

    // Drag and double click anywhere on the strip, its empty parts included.
    WindowDragArea {
        anchors.fill: parent
        onMoveRequested: model.startDragging()
        onMaximizeToggled: model.toggleMaximize()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 12

        Item {
            id: searchArea
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                id: field
                objectName: "topBarSearchField"
                width: searchArea.width * 2 / 5
                height: 38
                anchors.verticalCenter: parent.verticalCenter
                radius: 12
                color: ComponentRules.searchBarColor(Theme.scheme)
                border.width: 1
                border.color: input.activeFocus ? Theme.scheme.primary
                                                : ComponentRules.withOpacity(Theme.scheme.outlineVariant, 0.8)

                AppIcon {
                    id: magnifier
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: 18
                    color: Theme.scheme.onSurfaceVariant
                }
                TextInput {
                    id: input
                    objectName: "topBarSearchInput"
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: "搜索音乐"
                    anchors.left: magnifier.right
                    anchors.right: clearButton.visible ? clearButton.left : parent.right
                    anchors.leftMargin: 8
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    clip: true
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.bodyMedium.fontSize
                    color: Theme.scheme.onSurface
                    selectionColor: ComponentRules.withOpacity(Theme.scheme.primary, 0.3)
                    selectByMouse: true
                    // A query set elsewhere (the search page) shows here; leading blanks that
                    // the controller drops vanish at once.
                    function keepInStep() {
                        if (text !== model.query) {
                            text = model.query
                            cursorPosition = text.length
                        }
                    }
                    Component.onCompleted: keepInStep()
                    onTextEdited: {
                        model.textEdited(text)
                        keepInStep()
                    }
                    Connections {
                        target: model
                        function onQueryChanged() { input.keepInStep() }
                    }
                    onAccepted: model.submitTyped()
                    Keys.onEscapePressed: event => {
                        if (model.dropdownShown)
                            model.dismiss()
                        else
                            event.accepted = false
                    }
                    onActiveFocusChanged: model.focusChanged(activeFocus)

                    Text {
                        anchors.fill: parent
                        verticalAlignment: Text.AlignVCenter
                        visible: input.text.length === 0
                        text: "搜索音乐"
                        font: input.font
                        color: Theme.scheme.onSurfaceVariant
                    }
                    TapHandler {
                        onTapped: model.fieldTapped()
                    }
                }
                BarIconButton {
                    id: clearButton
                    objectName: "topBarSearchClear"
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: 26
                    height: 26
                    iconSize: 16
                    icon: "close"
                    tooltip: "清空"
                    visible: input.text.length > 0
                    action: () => {
                        input.forceActiveFocus()
                        model.fieldCleared()
                    }
                }
            }
        }

        DesktopWindowButtons {
            model: model
        }
    }

    // The drop-down lies over the whole window in the overlay's pop-over layer, above the
    // shell. Its properties are the bar's: inside the component, `model` and `field` would
    // name the drop-down's own.
    Loader {
        readonly property Item hostLayer: model.dropdownShown
                                          ? OverlayHosts.layerFor(bar, OverlayHosts.Popovers)
                                          : null
        parent: hostLayer ?? bar
        z: OverlayHosts.zIn(hostLayer)
        anchors.fill: parent
        active: model.dropdownShown && hostLayer !== null
        sourceComponent: DesktopSearchDropdown {
            model: bar.model
            field: bar.field
        }
    }
}
