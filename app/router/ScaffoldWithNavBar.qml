import QtQuick
import QtQuick.Window
import Varnette
import Varnette.Router

// The narrow shell's frame: the current page full size, the mini player floating over its
// bottom edge and, except on the routes that cover it, the pill-shaped tab bar below that.
Item {
    id: scaffold

    required property Item routerView
    required property string currentLocation

    // The tab marked; none while a branch without a narrow tab shows.
    property int selectedIndex: ShellRules.selectedTab(AppRouter.currentBranch)
    // No safe area on this platform's windows.
    readonly property real bottomInset: 0
    readonly property real barOffset: ShellRules.tabBarOffset(bottomInset)
    readonly property bool collapsed: ShellRules.collapsed(currentLocation)
    readonly property bool hasCurrentItem: Player.currentItem !== undefined
                                           && Player.currentItem !== null
    readonly property bool miniPlayerShown: hasCurrentItem && !Navigation.playerPageVisible

    objectName: "ScaffoldWithNavBar"

    NarrowShellModel { id: settings }

    Connections {
        target: AppRouter
        function onPagesChanged() {
            scaffold.selectedIndex = ShellRules.selectedTab(AppRouter.currentBranch)
        }
    }

    // A bottom sheet opened on a branch's page covers the page, not the bars.
    SheetArea {
        id: content
        objectName: "branchSheetArea"
        anchors.fill: parent

        ShellBranches {
            anchors.fill: parent
            routerView: scaffold.routerView
        }
    }

    // The mini player, over the content.
    Item {
        id: miniLayer
        objectName: "miniPlayerLayer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: miniLoader.item ? miniLoader.item.implicitHeight : 0
        visible: scaffold.miniPlayerShown
        transform: Translate {
            y: scaffold.collapsed ? 0.12 * 56 : 0
            Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.InOutCubic } }
        }

        Loader {
            id: miniLoader
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            // Kept, hidden, while a player page shows: its cover is where the page's cover
            // flies from and back to.
            active: scaffold.hasCurrentItem
            sourceComponent: settings.useGlassBar ? glassBar : plainBar
        }
    }

    Component {
        id: plainBar
        MiniPlayerBar {
            bottomPadding: ShellRules.miniPlayerBottomPadding(scaffold.currentLocation,
                                                              scaffold.bottomInset)
            openPlayer: () => Navigation.openPlayerPage()
            togglePlayback: () => Player.togglePlayback()
        }
    }
    Component {
        id: glassBar
        MiniPlayerGlassBar {
            bottomPadding: ShellRules.miniPlayerBottomPadding(scaffold.currentLocation,
                                                              scaffold.bottomInset)
            backdrop: content
            openPlayer: () => Navigation.openPlayerPage()
            togglePlayback: () => Player.togglePlayback()
        }
    }

    // The floating tab bar.
    Rectangle {
        id: tabBar
        objectName: "narrowTabBar"
        visible: !scaffold.collapsed
        width: scaffold.width * 0.92
        height: 60
        anchors.horizontalCenter: parent.horizontalCenter
        y: scaffold.height - scaffold.barOffset - height + slide
        radius: 40
        color: settings.useGlassBar ? ComponentRules.withOpacity(Theme.scheme.surface, 0.72)
                                    : Theme.scheme.surface
        border.width: 1
        border.color: ComponentRules.withOpacity(Theme.scheme.outlineVariant, 0.5)

        property real slide: height + scaffold.barOffset
        Component.onCompleted: slide = 0
        Behavior on slide { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        Row {
            anchors.fill: parent
            anchors.leftMargin: 64
            anchors.rightMargin: 64

            Repeater {
                model: ShellRules.narrowTabs

                Item {
                    id: tab
                    required property var modelData
                    required property int index
                    readonly property bool selected: scaffold.selectedIndex === index

                    objectName: "narrowTab" + index
                    width: parent.width / ShellRules.narrowTabs.length
                    height: parent.height
                    activeFocusOnTab: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: modelData.label
                    Accessible.selected: selected
                    Accessible.onPressAction: choose()
                    Keys.onSpacePressed: choose()
                    Keys.onReturnPressed: choose()

                    function choose() {
                        scaffold.selectedIndex = tab.index
                        AppRouter.selectTab(tab.modelData.branch)
                    }

                    FocusRing {
                        cornerRadius: 20
                    }

                    IconAndComponent {
                        objectName: "narrowTabIcon"
                        anchors.centerIn: parent
                        icon: tab.selected ? tab.modelData.selectedIcon : tab.modelData.icon
                        size: 26
                        color: tab.selected ? Theme.scheme.primary : "#7B8698"
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    TapHandler {
                        onTapped: tab.choose()
                    }
                }
            }
        }
    }
}
