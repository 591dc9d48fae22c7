import QtQuick
import QtQuick.Layouts
import Varnette
import Varnette.Router

// The desktop shell: the account sidebar on the left and, on the right, the content card with
// the top bar over the current page, above the player bar.
Item {
    id: scaffold

    required property Item routerView
    required property string currentLocation

    objectName: "DesktopShellScaffold"

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 16

        // The account's sidebar; it marks the current place and navigates.
        DesktopProfileSidebar {
            Layout.preferredWidth: 240
            Layout.fillHeight: true
            currentLocation: scaffold.currentLocation
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12

            // Side panels line up with this card.
            Rectangle {
                id: card
                objectName: "desktopContentCard"
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: 8
                color: Theme.scheme.surface
                clip: true

                DesktopTopBar {
                    id: topBar
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: 56
                }

                // A bottom sheet opened on a branch's page covers the page, not the bars.
                SheetArea {
                    objectName: "branchSheetArea"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: topBar.bottom
                    anchors.bottom: parent.bottom

                    ShellBranches {
                        anchors.fill: parent
                        routerView: scaffold.routerView
                    }
                }

                Component.onCompleted: DesktopSidePanels.attachHost(card)
                Component.onDestruction: DesktopSidePanels.detachHost(card)
            }

            DesktopPlayerBar {
                Layout.fillWidth: true
                Layout.preferredHeight: 76
            }
        }
    }
}
