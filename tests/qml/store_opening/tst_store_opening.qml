import QtQuick
import QtTest
import VarnetteTest
import Varnette
import VarnetteTest.StoreOpening

// The screens that show the favourites and recent playback while the store still opens
// them, then once it has: the loading view in place of counts and lists, which would be wrong
// (a 0, an empty list), and the stored data after.
TestCase {
    id: testCase
    name: "StoreOpeningScreens"
    width: 1050
    height: 700
    when: windowShown
    visible: true

    Component {
        id: screens
        Row {
            property alias sidebar: sidebar
            property alias profile: profile
            property alias recent: recent
            property alias liked: liked
            anchors.fill: parent
            DesktopProfileSidebar {
                id: sidebar
                width: 240
                height: parent.height
                currentLocation: "/"
            }
            ProfilePage {
                id: profile
                width: 400
                height: parent.height
                route: ({ extra: null })
            }
            Column {
                width: 400
                RecentPlaybackSection {
                    id: recent
                    width: parent.width
                }
                DesktopFavoriteCollectionPage {
                    id: liked
                    width: parent.width
                    height: 400
                    route: ({ pathParameters: ({ collectionId: "liked" }) })
                }
            }
        }
    }

    function initTestCase() {
        StoreOpeningFixture.holdOpening()
    }

    function visibleItems(item, name) {
        let found = []
        const walk = node => {
            if (node.objectName === name && node.visible)
                found.push(node)
            for (let i = 0; i < node.children.length; ++i)
                walk(node.children[i])
        }
        walk(item)
        return found
    }

    function test_screensShowLoadingUntilTheStoreHasOpenedThenTheStoredData() {
        const shown = createTemporaryObject(screens, testCase)
        const sidebar = shown.sidebar
        const profile = shown.profile
        const recent = shown.recent
        const liked = shown.liked
        verify(LocalStore.opening)
        compare(findChild(sidebar, "likedEntry").label, "喜欢")
        verify(findChild(sidebar, "collectionsLoading").visible)
        compare(visibleItems(sidebar, "collectionEntry").length, 0)
        verify(!findChild(sidebar, "emptyCollectionHint").visible)

        compare(visibleItems(profile, "quickActionCount")[0].text, "加载中…")
        verify(findChild(profile, "collectionsLoading").visible)
        verify(!findChild(profile, "sectionCount").visible)

        verify(findChild(recent, "recentLoading").visible)
        verify(!findChild(recent, "recentTiles").visible)
        verify(findChild(liked, "favoritesLoading").visible)
        verify(!findChild(liked, "emptyCollection")?.visible)

        // What the liked tile shows on the very turn the flag falls: the count, not a 0.
        let atTheTurn = ""
        const record = () => {
            if (!LocalStore.opening)
                atTheTurn = visibleItems(profile, "quickActionCount")[0].text
        }
        LocalStore.openingChanged.connect(record)
        StoreOpeningFixture.releaseOpening()
        tryVerify(() => !LocalStore.opening, 5000)
        LocalStore.openingChanged.disconnect(record)
        compare(atTheTurn, "1")
        // The screens leave their loading state with the data there: no count of 0 between.
        compare(findChild(sidebar, "likedEntry").label, "喜欢 · 1")
        compare(visibleItems(profile, "quickActionCount")[0].text, "1")
        verify(!findChild(profile, "collectionsLoading").visible)
        verify(findChild(profile, "sectionCount").visible)
        verify(!findChild(sidebar, "collectionsLoading").visible)
        verify(!findChild(recent, "recentLoading").visible)
        verify(findChild(recent, "recentTiles").visible)
        verify(!findChild(liked, "favoritesLoading").visible)
        verify(findChild(liked, "collectionItems").visible)
    }
}
