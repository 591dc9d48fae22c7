import QtQuick
import QtQuick.Controls
import Varnette

// The desktop shell's left column: the account, home and search, the liked list, the own
// collections with create, rename and delete, and the settings and theme buttons. The entry
// of `currentLocation` is marked.
Item {
    id: root

    property string currentLocation: ""

    objectName: "DesktopProfileSidebar"
    implicitWidth: 240
    width: 240

    ProfileBridge {
        id: profile
        currentLocation: root.currentLocation
    }
    ProfileDialogs {
        id: dialogs
        profile: profile
    }

    // The context menu of a collection, 70 to the right of the click.
    property var menuCollection: null
    Item {
        id: menuAnchor
        width: 1
        height: 1
    }
    AnchoredPopover {
        id: collectionMenu
        anchorItem: menuAnchor
        gap: 0
        contentComponent: CollectionMenuPanel {
            menuWidth: 144
            rowHeight: 40
            items: profile.collectionMenuItems()
            action: value => {
                const collection = root.menuCollection
                if (value === "delete")
                    dialogs.remove(collection)
                else if (value === "rename")
                    dialogs.rename(collection)
            }
        }
    }
    function openMenu(collection, scenePoint) {
        const at = root.mapFromItem(null, scenePoint.x, scenePoint.y)
        menuAnchor.x = at.x + 70
        menuAnchor.y = at.y
        menuCollection = collection
        collectionMenu.open()
    }

    Column {
        id: top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0

        // The account header.
        Rectangle {
            objectName: "sidebarAccount"
            Accessible.role: Accessible.Button
            Accessible.name: profile.sidebarAccountName
            activeFocusOnTab: !profile.signedIn
            Accessible.focusable: !profile.signedIn
            Accessible.onPressAction: if (!profile.signedIn) AppRouter.push("/auth")
            Keys.onSpacePressed: if (!profile.signedIn) AppRouter.push("/auth")
            Keys.onReturnPressed: if (!profile.signedIn) AppRouter.push("/auth")
            Keys.onEnterPressed: if (!profile.signedIn) AppRouter.push("/auth")
            FocusRing { cornerRadius: 12 }
            width: parent.width
            height: 48
            radius: 12
            color: headerHover.hovered && !profile.signedIn ? Theme.scheme.surfaceContainerHigh : "transparent"

            Row {
                anchors.left: parent.left
                anchors.leftMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Item {
                    width: 32
                    height: 32
                    anchors.verticalCenter: parent.verticalCenter
                    CommonCachedAvatar {
                        anchors.fill: parent
                        visible: profile.signedIn && profile.faceUrl !== ""
                        size: 32
                        address: profile.faceUrl
                        // Loading or failed, the same tinted disc as without a face.
                        backgroundColor: ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
                        fallbackIcon: "person"
                        fallbackIconSize: 18
                        fallbackIconColor: Theme.scheme.primary
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: !profile.signedIn || profile.faceUrl === ""
                        radius: 16
                        color: ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
                        AppIcon {
                            anchors.centerIn: parent
                            name: "person"
                            size: 18
                            color: Theme.scheme.primary
                        }
                    }
                }
                Text {
                    objectName: "sidebarAccountName"
                    width: 240 - 12 - 32 - 10 - (profile.signedIn ? 40 : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    text: profile.sidebarAccountName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.titleSmall.fontSize
                    font.weight: 700
                    color: Theme.scheme.onSurface
                }
            }
            BarIconButton {
                objectName: "sidebarSignOut"
                visible: profile.signedIn
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                icon: "logout"
                iconSize: 19
                tooltip: "退出登录"
                action: () => dialogs.signOut()
            }
            HoverHandler {
                id: headerHover
                enabled: !profile.signedIn
                cursorShape: Qt.PointingHandCursor
            }
            TapHandler {
                enabled: !profile.signedIn
                onTapped: AppRouter.push("/auth")
            }
        }
        Item { width: 1; height: 18 }

        // Home and search.
        Row {
            width: parent.width
            spacing: 8
            Repeater {
                model: [{ icon: "home", selected: profile.homeSelected, location: "/home", name: "homeShortcut", label: "首页" },
                        { icon: "explore", selected: profile.searchSelected, location: "/search", name: "searchShortcut", label: "搜索" }]
                Rectangle {
                    required property var modelData
                    objectName: modelData.name
                    readonly property bool selected: modelData.selected
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    activeFocusOnTab: true
                    Accessible.focusable: true
                    Accessible.onPressAction: AppRouter.go(modelData.location)
                    Keys.onSpacePressed: AppRouter.go(modelData.location)
                    Keys.onReturnPressed: AppRouter.go(modelData.location)
                    Keys.onEnterPressed: AppRouter.go(modelData.location)
                    FocusRing { cornerRadius: 12 }
                    width: (root.width - 8) / 2
                    height: 48
                    radius: 12
                    color: selected ? Theme.scheme.surfaceContainerHighest
                                    : ComponentRules.withOpacity(Theme.scheme.surfaceContainerHigh,
                                                                 shortcutHover.hovered ? 0.9 : 0.55)
                    AppIcon {
                        anchors.centerIn: parent
                        name: parent.modelData.icon
                        size: 22
                        color: parent.selected ? Theme.scheme.onSurface : Theme.scheme.onSurfaceVariant
                    }
                    HoverHandler {
                        id: shortcutHover
                        cursorShape: Qt.PointingHandCursor
                    }
                    TapHandler {
                        onTapped: AppRouter.go(parent.modelData.location)
                    }
                }
            }
        }
        Item { width: 1; height: 24 }

        SidebarListItem {
            objectName: "likedEntry"
            width: parent.width
            // Its count once the favourites have opened.
            label: LocalStore.opening ? "喜欢" : profile.likedLabel
            selected: profile.likedSelected
            leading: Component {
                AppIcon {
                    name: "favorite"
                    size: 22
                    color: Theme.scheme.primary
                }
            }
            action: () => AppRouter.go("/profile/favorites/liked")
        }
        Item { width: 1; height: 22 }

        // The collection header.
        Item {
            width: parent.width
            height: 28
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "自建歌单"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.labelLarge.fontSize
                font.weight: 700
                color: Theme.scheme.onSurfaceVariant
            }
            BarIconButton {
                objectName: "sidebarAddCollection"
                anchors.right: parent.right
                width: 28
                height: 28
                icon: "add"
                iconSize: 18
                tooltip: "新建歌单"
                action: () => dialogs.create()
            }
        }
        Item { width: 1; height: 10 }
    }

    ListView {
        id: collections
        objectName: "sidebarCollections"
        Accessible.role: Accessible.List
        Accessible.name: "自建歌单"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: top.bottom
        anchors.bottom: bottomButtons.top
        anchors.bottomMargin: 12
        clip: true
        spacing: 4
        visible: !LocalStore.opening && profile.ownCount > 0
        model: profile.collections
        boundsBehavior: Flickable.StopAtBounds
        delegate: SidebarListItem {
            id: entry
            required property var modelData
            objectName: "collectionEntry"
            width: collections.width
            label: modelData.sidebarLabel
            selected: modelData.location === profile.selectedCollectionLocation
            leading: Component {
                CollectionCover {
                    width: 28
                    height: 28
                    cornerRadius: 5
                    iconSize: 15
                    address: entry.modelData.coverUrl
                }
            }
            action: () => AppRouter.go(modelData.location)
            secondaryAction: point => root.openMenu(modelData, point)
        }
    }
    Text {
        objectName: "emptyCollectionHint"
        visible: !LocalStore.opening && profile.ownCount === 0
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.top: top.bottom
        text: "暂无自建歌单"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.text.bodySmall.fontSize
        color: Theme.scheme.outline
    }

    StoreLoadingView {
        objectName: "collectionsLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: top.bottom
        anchors.topMargin: 12
    }

    Row {
        id: bottomButtons
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.bottom: parent.bottom
        spacing: 12
        BarIconButton {
            objectName: "settingsButton"
            icon: "settings"
            tooltip: "设置"
            selected: profile.settingsSelected
            action: () => AppRouter.go("/settings")
        }
        BarIconButton {
            objectName: "themeButton"
            icon: "checkroom"
            tooltip: "主题"
            selected: profile.themeSelected
            action: () => AppRouter.go("/settings/theme")
        }
    }
}
