import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnette
import Varnette.Router

// The tab shell around the branches: for now a plain strip of the tabs above the current
// branch's pages.
Item {
    id: shell

    required property Item routerView
    // The path of the current location without its query, by which the shells mark their place.
    readonly property string currentLocation: routerView.router.currentLocation

    objectName: "AppShell"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Row {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            spacing: 4

            Repeater {
                model: ["首页", "我的", "搜索", "设置", "评论"]

                ToolButton {
                    required property int index
                    required property string modelData

                    objectName: "tab" + index
                    text: modelData
                    font.bold: index === AppRouter.currentBranch
                    onClicked: AppRouter.selectTab(index)
                }
            }
        }

        // A bottom sheet opened on a branch's page covers the branch's navigator, not the tabs.
        SheetArea {
            objectName: "branchSheetArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ShellBranches {
                anchors.fill: parent
                routerView: shell.routerView
            }
        }
    }
}
