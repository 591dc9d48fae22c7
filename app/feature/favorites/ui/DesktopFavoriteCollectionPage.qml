import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Varnette

// One favourites collection ("liked" is the liked list), its id taken from the path: the
// items newest added first, filtered as the user types, played as a queue named after the
// collection; each item's actions in a sheet. "歌单不存在" for an id the favourites lack. The
// narrow layout hides the tab bar over this page and has no system back action, so a back
// button leads to the page beneath.
Rectangle {
    id: page

    required property var route
    readonly property string collectionId: route.pathParameters.collectionId ?? ""
    readonly property bool narrow: !ShellRules.useDesktopShell(Window.width)

    objectName: "DesktopFavoriteCollectionPage"
    Accessible.role: Accessible.Pane
    Accessible.name: "歌单"
    color: Theme.data.pageBackground

    FavoriteCollectionPageBridge {
        id: collection
        collectionId: page.collectionId
        // The shell goes while the player page covers it; that is no leaving of this page.
        shown: page.visible || Navigation.playerPageVisible
        onLoadingRowsChanged: if (!loadingRows) rows.active = true
    }

    // The favourites are still opening.
    StoreLoadingView {
        objectName: "favoritesLoading"
        anchors.centerIn: parent
    }

    // An unknown collection: a title bar and the notice. It and the empty state are made only
    // while they show, so that opening a collection with items lays out none of their texts;
    // until the bridge has read the favourites (loadingRows) nothing tells a collection missing.
    Loader {
        anchors.fill: parent
        active: !LocalStore.opening && !collection.loadingRows && !collection.exists
        sourceComponent: Item {
            Text {
                objectName: "missingTitle"
                x: page.narrow ? back.x + back.width + 8 : 20
                height: 56
                verticalAlignment: Text.AlignVCenter
                text: "歌单"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.titleLarge.fontSize
                font.weight: 600
                color: Theme.scheme.onSurface
            }
            Text {
                objectName: "missingNotice"
                anchors.centerIn: parent
                text: "歌单不存在"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodyLarge.fontSize
                color: Theme.scheme.onSurfaceVariant
            }
        }
    }

    // A collection without items.
    Loader {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        active: !LocalStore.opening && collection.exists && !collection.hasItems
        sourceComponent: Column {
            objectName: "emptyCollection"
            spacing: 12

            AppIcon {
                objectName: "emptyIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                name: collection.isLikedCollection ? "favorite_border" : "folder_open"
                size: 48
                color: Theme.scheme.primary
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "这个歌单还是空的"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.titleMedium.fontSize
                font.weight: Font.Bold
                color: Theme.scheme.onSurface
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "先去搜索页或者播放器点亮爱心，喜欢的内容会出现在这里。"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodyMedium.fontSize
                color: Theme.scheme.onSurfaceVariant
            }
        }
    }

    // The search field over the items.
    Item {
        anchors.fill: parent
        anchors.margins: 16
        visible: !LocalStore.opening && collection.exists && collection.hasItems

        FavoriteCollectionSearchField {
            id: searchField
            anchors.left: parent.left
            anchors.leftMargin: page.narrow ? back.width + 8 : 0
            anchors.right: parent.right
            anchors.top: parent.top
            query: collection.query
            onEdited: text => collection.setQuery(text)
            onCleared: collection.clearQuery()
        }
    }

    // The items, made once the collection's rows are first read (on a worker, after the
    // page's first frame) and then a slice per frame, so that the click that opens the page
    // never holds the window while all the rows on screen are made. Once made it stays.
    Loader {
        id: rows
        anchors.fill: parent
        active: false
        anchors.margins: 16
        anchors.topMargin: 16 + searchField.height + 12
        visible: !LocalStore.opening && collection.exists && collection.hasItems
        asynchronous: true
        sourceComponent: ListView {
            id: list
            objectName: "collectionItems"
            Accessible.role: Accessible.List
            Accessible.name: "歌曲"
            clip: true
            spacing: 2
            model: collection.items
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds

            delegate: FavoriteCollectionRow {
                width: list.width
                onPlayRequested: row => collection.playAt(row)
                onMoreRequested: row => actions.show(row)
            }

            footer: Column {
                width: list.width
                FavoriteSearchEmptyState {
                    width: parent.width
                    visible: list.count === 0
                    height: visible ? implicitHeight : 0
                    onSearch: AppRouter.go("/search")
                }
                BottomPageSpacer { type: "overlay" }
            }
        }
    }

    BarIconButton {
        id: back
        objectName: "collectionBack"
        visible: page.narrow
        x: 16
        // Level with the search field, or with the title of a missing collection.
        y: collection.exists ? 16 : 13
        icon: "arrow_back"
        tooltip: "返回"
        action: () => AppRouter.pop()
    }

    // The sheets are made at their first use, not with the page: most visits open neither.
    Loader {
        id: actions
        active: false
        sourceComponent: FavoriteItemActionSheet {
            bridge: collection
            onAddToCollectionRequested: itemId => {
                const item = collection.playableItemOf(itemId)
                if (item === undefined)
                    return
                collectionSheetModel.item = item
                collectionSheet.active = true
                collectionSheet.item.show()
            }
        }

        function show(row) {
            active = true
            item.show(row)
        }
    }

    // Kept by the page, so the sheet's toast still shows after the sheet has closed.
    PlayerCollectionSheetModel {
        id: collectionSheetModel
    }

    Loader {
        id: collectionSheet
        active: false
        sourceComponent: PlayerCollectionSheet {
            model: collectionSheetModel
        }
    }
}
