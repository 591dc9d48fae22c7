import QtQuick
import QtTest
import Varnette.Router
import VarnetteTest.Router

// TestCase itself is never visible, so the view sits beside it in a visible root.
Item {
    id: root
    width: 400
    height: 300

    RouterFixture {
        id: fixture
    }

    Component {
        id: homePage
        Rectangle {
            required property var route
            objectName: "home"
            color: "green"
        }
    }

    Component {
        id: playerPage
        Rectangle {
            required property var route
            readonly property var item: route.extra
            objectName: "player"
            color: "black"
        }
    }

    Component {
        id: itemPage
        Rectangle {
            required property var route
            readonly property string itemId: route.pathParameters.itemId
            objectName: "item"
            color: "white"
        }
    }

    Component {
        id: profilePage
        Rectangle {
            required property var route
            objectName: "profile"
            color: "grey"
        }
    }

    Component {
        id: favoritesPage
        Rectangle {
            required property var route
            objectName: "favorites"
            color: "white"
        }
    }

    RouterView {
        id: view
        anchors.fill: parent
        router: fixture.router
        pages: ({ home: homePage, player: playerPage, homeItem: itemPage, profile: profilePage,
                  favorites: favoritesPage })
    }

    TestCase {
        name: "RouterView"
        when: windowShown

        function page(name) {
            return findChild(view, name)
        }

        function topOf(item) {
            return item.mapToItem(view, 0, 0).y
        }

        // Each test starts on the home tab, also after one that failed elsewhere.
        function cleanup() {
            fixture.router.go("/home")
        }

        function test_rootPageSlidesUpOverTheShellAndDownAgain() {
            verify(page("home").visible)

            fixture.router.push("/player", "song 3")
            const player = page("player")
            verify(player !== null)
            compare(player.item, "song 3")
            verify(player.visible)
            verify(topOf(player) > 0, "the player page starts below")
            verify(page("home").visible, "the shell shows while the page slides up")
            tryVerify(() => !page("home").visible, 2000, "the settled player page covers the shell")
            compare(topOf(player), 0)

            fixture.router.pop()
            verify(page("home").visible)
            verify(page("player").visible, "the player page slides down over the shell")
            tryVerify(() => page("player") === null, 2000)
            verify(page("home").visible)
        }

        function test_branchPageCoversTheTabRootUntilPopped() {
            fixture.router.push("/home/item/7")
            const item = page("item")
            verify(item !== null)
            compare(item.itemId, "7")
            tryVerify(() => !page("home").visible, 2000)
            verify(item.visible)

            fixture.router.pop()
            verify(page("home").visible)
            tryVerify(() => page("item") === null, 2000)
            compare(fixture.router.currentLocation, "/home")
        }

        // A link into another tab opens its page over the tab's root: the root is made only
        // when it is first shown, and then kept.
        function test_aPageOpenedBeneathAnotherIsMadeWhenFirstShown() {
            fixture.router.go("/profile/favorites/liked")
            tryVerify(() => page("favorites") !== null && page("favorites").visible, 2000)
            compare(page("profile"), null, "the covered tab root is not made")

            fixture.router.pop()
            verify(page("profile") !== null, "made as the page over it leaves")
            tryVerify(() => page("favorites") === null, 2000)
            verify(page("profile").visible)
            fixture.router.go("/home")
            tryVerify(() => !page("profile").visible, 2000)
            verify(page("profile") !== null, "kept while another tab shows")
        }

        // At quit the router goes with the run's container while the window still stands.
        function test_aViewWhoseRouterGoesSaysNothing() {
            failOnWarning(/.*/)
            const other = createTemporaryObject(routerViewComponent, root,
                                                { router: fixture.router })
            verify(findChild(other, "home") !== null)
            other.router = null
        }
    }

    Component {
        id: routerViewComponent
        RouterView {
            anchors.fill: parent
            pages: ({ home: homePage, player: playerPage, homeItem: itemPage, profile: profilePage,
                      favorites: favoritesPage })
        }
    }
}
