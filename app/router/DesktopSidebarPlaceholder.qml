import QtQuick
import QtQuick.Layouts
import Varnette

// The sidebar's place in the desktop shell until the account's own sidebar stands there: the
// application's name and the main places, the current one marked.
Rectangle {
    id: sidebar

    required property string currentLocation

    objectName: "DesktopSidebar"
    radius: 8
    color: Theme.scheme.surfaceContainerLow

    readonly property var entries: [
        { label: "首页", icon: "home", location: "/home" },
        { label: "搜索", icon: "search", location: "/search" },
        { label: "我的", icon: "person", location: "/profile" },
        { label: "设置", icon: "settings", location: "/settings" }
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 6

        Text {
            Layout.bottomMargin: 14
            text: "Varnette"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.titleLarge.fontSize
            font.weight: 700
            color: Theme.scheme.primary
        }

        Repeater {
            model: sidebar.entries

            Rectangle {
                id: entry
                required property var modelData
                readonly property bool marked: sidebar.currentLocation === modelData.location
                        || sidebar.currentLocation.startsWith(modelData.location + "/")

                objectName: "sidebarEntry_" + modelData.location.substring(1)
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                radius: 8
                color: marked ? Theme.scheme.surfaceContainerHighest
                              : entryHover.hovered
                                ? ComponentRules.withOpacity(Theme.scheme.onSurface, 0.05)
                                : "transparent"

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    spacing: 12
                    AppIcon {
                        name: entry.modelData.icon
                        size: 20
                        color: entry.marked ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
                    }
                    Text {
                        Layout.fillWidth: true
                        text: entry.modelData.label
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodyLarge.fontSize
                        font.weight: entry.marked ? 600 : 400
                        color: entry.marked ? Theme.scheme.onSurface : Theme.scheme.onSurfaceVariant
                    }
                }
                HoverHandler {
                    id: entryHover
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler { onTapped: AppRouter.go(entry.modelData.location) }
            }
        }

        Item { Layout.fillHeight: true }
    }
}
