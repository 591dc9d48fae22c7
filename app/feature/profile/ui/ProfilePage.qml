import QtQuick
import QtQuick.Controls
import Varnette

// The "我的" tab of the narrow layout: the account card, the quick actions and the own
// collections with create, rename and delete. Decisions and toasts are the bridge's.
Rectangle {
    id: page

    required property var route

    objectName: "ProfilePage"
    Accessible.role: Accessible.Pane
    Accessible.name: "我的"
    color: Theme.data.pageBackground

    ProfileBridge {
        id: profile
    }
    ProfileDialogs {
        id: dialogs
        profile: profile
    }

    // The long-press menu of a collection, at the point the press began.
    property var menuCollection: null
    Item {
        id: menuAnchor
        width: 1
        height: 1
    }
    AnchoredPopover {
        id: collectionMenu
        anchorItem: menuAnchor
        gap: 4
        contentComponent: CollectionMenuPanel {
            menuWidth: 160
            rowHeight: 48
            items: [{ value: "rename", label: "重命名", icon: "drive_file_rename_outline" },
                    { value: "delete", label: "删除", icon: "delete_outline" }]
            action: value => {
                const collection = page.menuCollection
                if (value === "delete")
                    dialogs.remove(collection)
                else if (value === "rename")
                    dialogs.rename(collection)
            }
        }
    }

    // The app bar: the search field and the settings button.
    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 4
        height: 48

        CommonSearchBar {
            anchors.left: parent.left
            anchors.right: settingsButton.left
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            hintText: ""
            action: () => AppRouter.push("/search?from=/profile")
        }
        BarIconButton {
            id: settingsButton
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            icon: "settings"
            tooltip: "设置"
            action: () => AppRouter.push("/settings")
        }
    }

    Flickable {
        id: list
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.topMargin: 8
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: 16
            width: list.width - 32
            spacing: 0

            UserCard {
                width: Math.min(360, parent.width)
                profile: profile
                onSignOut: () => dialogs.signOut()
            }
            Item { width: 1; height: 18 }

            // The quick actions.
            Row {
                width: parent.width
                spacing: 12
                Repeater {
                    model: [{ icon: "favorite", label: "收藏", count: profile.likedCount, enabled: true },
                            { icon: "library_music", label: "本地", count: 0, enabled: false }]
                    Rectangle {
                        required property var modelData
                        objectName: "quickAction"
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        activeFocusOnTab: modelData.enabled
                        Accessible.focusable: modelData.enabled
                        Accessible.onPressAction: if (modelData.enabled) AppRouter.push("/profile/favorites/liked")
                        Keys.onSpacePressed: if (modelData.enabled) AppRouter.push("/profile/favorites/liked")
                        Keys.onReturnPressed: if (modelData.enabled) AppRouter.push("/profile/favorites/liked")
                        Keys.onEnterPressed: if (modelData.enabled) AppRouter.push("/profile/favorites/liked")
                        FocusRing { cornerRadius: 20 }
                        width: (content.width - 12) / 2
                        height: 96
                        radius: 20
                        color: Theme.scheme.surfaceContainerLow
                        readonly property color ink: modelData.enabled ? Theme.scheme.onSurface
                                                                       : Theme.scheme.outline
                        Column {
                            anchors.left: parent.left
                            anchors.leftMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            AppIcon {
                                name: modelData.icon
                                size: 24
                                color: modelData.enabled ? Theme.scheme.primary : Theme.scheme.outline
                            }
                            Text {
                                text: modelData.label
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.text.titleSmall.fontSize
                                font.weight: 700
                                color: parent.parent.ink
                            }
                            Text {
                                objectName: "quickActionCount"
                                // No count until the favourites have loaded: a 0 would be wrong.
                                text: modelData.enabled && LocalStore.opening ? "加载中…"
                                                                              : String(modelData.count)
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.text.bodySmall.fontSize
                                color: parent.parent.ink
                            }
                        }
                        TapHandler {
                            enabled: modelData.enabled
                            onTapped: AppRouter.push("/profile/favorites/liked")
                        }
                    }
                }
            }
            Item { width: 1; height: 16 }

            // The section header.
            Item {
                width: parent.width
                height: 40
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 0
                    Text {
                        objectName: "sectionTitle"
                        text: "自建歌单"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.titleMedium.fontSize
                        font.weight: 800
                        color: Theme.scheme.onSurface
                    }
                    Text {
                        objectName: "sectionCount"
                        anchors.baseline: parent.children[0].baseline
                        visible: !LocalStore.opening && profile.ownCount > 0
                        text: " " + profile.ownCount
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodyMedium.fontSize
                        color: Theme.scheme.onSurfaceVariant
                    }
                }
                Rectangle {
                    objectName: "addCollection"
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "新建歌单"
                    Accessible.focusable: true
                    Accessible.onPressAction: dialogs.create()
                    Keys.onSpacePressed: dialogs.create()
                    Keys.onReturnPressed: dialogs.create()
                    Keys.onEnterPressed: dialogs.create()
                    FocusRing { cornerRadius: 19 }
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 38
                    height: 38
                    radius: 19
                    color: addHover.hovered ? Theme.scheme.surfaceContainerHighest
                                            : Theme.scheme.surfaceContainer
                    AppIcon {
                        anchors.centerIn: parent
                        name: "add"
                        size: 22
                        color: Theme.scheme.primary
                    }
                    HoverHandler {
                        id: addHover
                        cursorShape: Qt.PointingHandCursor
                    }
                    TapHandler {
                        onTapped: dialogs.create()
                    }
                }
            }
            Item { width: 1; height: profile.shownCollections.length > 0 ? 14 : 0 }

            StoreLoadingView {
                objectName: "collectionsLoading"
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 24
            }

            Repeater {
                model: profile.shownCollections
                Item {
                    id: tile
                    required property var modelData
                    objectName: "collectionTile"
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: tile.modelData.name + " " + tile.modelData.countText
                    Accessible.focusable: true
                    Accessible.onPressAction: AppRouter.push(tile.modelData.location)
                    Keys.onSpacePressed: AppRouter.push(tile.modelData.location)
                    Keys.onReturnPressed: AppRouter.push(tile.modelData.location)
                    Keys.onEnterPressed: AppRouter.push(tile.modelData.location)
                    FocusRing { cornerRadius: 16 }
                    width: content.width
                    height: 76

                    Rectangle {
                        anchors.fill: parent
                        anchors.bottomMargin: 12
                        radius: 16
                        color: tileHover.hovered ? Theme.scheme.surfaceContainerLow : "transparent"
                    }
                    Row {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        height: 64
                        spacing: 14
                        CollectionCover {
                            width: 64
                            height: 64
                            address: tile.modelData.coverUrl
                        }
                        Column {
                            width: parent.width - 64 - 24 - 2 * parent.spacing
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            Text {
                                width: parent.width
                                text: tile.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.text.titleSmall.fontSize
                                font.weight: 700
                                color: Theme.scheme.onSurface
                            }
                            Text {
                                text: tile.modelData.countText
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.text.bodySmall.fontSize
                                color: Theme.scheme.onSurfaceVariant
                            }
                        }
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron_right"
                            size: 24
                            color: Theme.scheme.onSurfaceVariant
                        }
                    }
                    HoverHandler {
                        id: tileHover
                        cursorShape: Qt.PointingHandCursor
                    }
                    TapHandler {
                        onTapped: AppRouter.push(tile.modelData.location)
                        onLongPressed: {
                            const at = tile.mapToItem(page, point.pressPosition.x, point.pressPosition.y)
                            menuAnchor.x = at.x
                            menuAnchor.y = at.y
                            page.menuCollection = tile.modelData
                            collectionMenu.open()
                        }
                    }
                }
            }

            Item {
                visible: profile.expandLabel !== ""
                width: parent.width
                height: visible ? 44 : 0
                AccountButton {
                    objectName: "expandButton"
                    anchors.centerIn: parent
                    kind: "text"
                    text: profile.expandLabel + (profile.expanded ? " ▲" : " ▼")
                    action: () => profile.toggleExpanded()
                }
            }
            BottomPageSpacer {
                type: "tab"
            }
        }
    }
}
