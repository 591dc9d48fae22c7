import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Routes

// The application's route view over a router of the real table: each location builds its page
// with what it took from the route, and a location without a route the error page.
Item {
    id: root

    width: 1050
    height: 700

    AppRouterFixture {
        id: fixture
    }

    AppRouterView {
        id: view
        anchors.fill: parent
    }

    TestCase {
        name: "AppRoutes"
        when: windowShown

        function shownPage(name) {
            const search = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName === name && child.visible)
                        return child
                    const found = search(child)
                    if (found)
                        return found
                }
                return null
            }
            return search(view)
        }

        function waitForPage(name) {
            tryVerify(() => shownPage(name) !== null, 3000, name + " is shown")
            return shownPage(name)
        }

        function init() {
            AppRouter.go("/home")
            tryVerify(() => !Navigation.playerPageVisible, 3000)
        }

        function test_locationBuildsItsPage_data() {
            return [
                { tag: "home", location: "/home", page: "HomePage" },
                { tag: "search from profile", location: "/search?from=/profile",
                  page: "SearchPage", from: "/profile" },
                { tag: "liked collection", location: "/profile/favorites/liked",
                  page: "DesktopFavoriteCollectionPage", collectionId: "liked" },
                { tag: "imported collection id", page: "DesktopFavoriteCollectionPage",
                  location: AppLocations.favoriteCollection("导入/歌单?x=1#2"),
                  collectionId: "导入/歌单?x=1#2" },
                { tag: "player settings", location: "/settings/player",
                  page: "PlayerSettingsPage", title: "播放器设置", details: undefined },
                { tag: "tab player", location: "/home/player", page: "PlayerPage",
                  withoutItem: true },
                { tag: "about", location: "/settings/about", page: "AboutSettingsPage",
                  title: "关于", details: undefined },
                { tag: "comments without a target", location: "/comments",
                  page: "CommentPage", noTarget: true },
                { tag: "sign-in", location: "/auth", page: "AuthPage", shownOnly: true }
            ]
        }

        function test_locationBuildsItsPage(data) {
            AppRouter.go(data.location)
            const page = waitForPage(data.page)
            if (data.from !== undefined) {
                compare(page.from, data.from)
                return
            }
            if (data.withoutItem) {
                compare(page.initialItem, null)
                return
            }
            if (data.collectionId !== undefined) {
                // The id comes back whole from its encoded segment.
                tryVerify(() => shownPage(data.page) !== null
                          && shownPage(data.page).collectionId === data.collectionId, 3000,
                          shownPage(data.page).collectionId)
                return
            }
            if (data.noTarget) {
                compare(page.target, null)
                return
            }
            if (data.shownOnly || data.title === undefined)
                return
            compare(page.title, data.title)
            compare(page.details, data.details)
        }

        function test_pushedExtrasReachThePages() {
            AppRouter.push("/comments", fixture.commentTarget("晴天的评论"))
            compare(waitForPage("CommentPage").target.title, "晴天的评论")

            Navigation.openPlayerPage(fixture.playableItem("晴天"))
            compare(waitForPage("DesktopPlayerPage").initialItem.title, "晴天")
            tryVerify(() => Navigation.playerPageVisible, 3000, "the player page reports itself")
            compare(AppRouter.currentLocation, "/player")

            AppRouter.pop()
            tryVerify(() => shownPage("DesktopPlayerPage") === null, 3000)
            tryVerify(() => !Navigation.playerPageVisible, 3000, "and its going")
            verify(shownPage("CommentPage") !== null)
        }

        // The holder that the router's page stack draws a page in.
        function holderOf(name) {
            const page = shownPage(name)
            return page ? page.parent : null
        }

        function test_pageBeneathTwoQuickPushesShowsUntilTheyAreIn() {
            AppRouter.go("/settings")
            tryVerify(() => holderOf("SettingPage") !== null
                      && holderOf("SettingPage").opacity === 1, 3000, "the settings page is in")

            AppRouter.push("/settings/theme")
            AppRouter.push("/settings/cache")
            const first = holderOf("ThemeSettingsPage")
            const second = holderOf("CacheSettingsPage")
            verify(first.opacity < 1 && second.opacity < 1, "both pages fade in")
            // Until a page over it is fully in, the settings page shows through the fades.
            const deadline = Date.now() + 3000
            while (second.opacity < 1 && Date.now() < deadline) {
                verify(shownPage("SettingPage") !== null || first.opacity === 1,
                       "the settings page shows while the pages over it fade in")
                verify(TestFrames.waitForFrame(view))
            }
            tryVerify(() => shownPage("SettingPage") === null
                      && shownPage("ThemeSettingsPage") === null, 3000,
                      "once they are in only the top page shows")
            verify(shownPage("CacheSettingsPage") !== null)
        }

        function test_theNarrowTabsSwitchBranchesAndMarkNoTabForTheOthers() {
            root.width = 800
            try {
                AppRouter.go("/profile")
                AppRouter.go("/settings/theme")
                waitForPage("ScaffoldWithNavBar")
                const home = findChild(view, "narrowTab0")
                const mine = findChild(view, "narrowTab1")
                verify(!home.selected && !mine.selected,
                       "a branch without a narrow tab marks none")
                // The bar slides in when the shell first shows.
                verify(TestFrames.waitForStill(view))
                mouseClick(mine)
                waitForPage("ProfilePage")
                verify(mine.selected && !home.selected)
                mouseClick(home)
                waitForPage("HomePage")
                verify(home.selected)
                AppRouter.go("/search")
                tryVerify(() => !findChild(view, "narrowTabBar").visible, 3000,
                          "the search page covers the tab bar")
            } finally {
                root.width = 1050
            }
        }

        function test_theSilentUpdateCheckIsOnePerRunWhateverTheLayoutSwitches() {
            root.width = 800
            try {
                waitForPage("ScaffoldWithNavBar")
                const check = findChild(view, "silentUpdateCheck")
                verify(check !== null)
                compare(check.screen, shownPage("ScaffoldWithNavBar"), "it waits for the narrow shell")
                for (const width of [1050, 800]) {
                    root.width = width
                    waitForPage(width === 800 ? "ScaffoldWithNavBar" : "DesktopShellScaffold")
                    compare(findChild(view, "silentUpdateCheck"), check,
                            "the same check at " + width + " pixels: it schedules once in its life")
                }
            } finally {
                root.width = 1050
            }
        }

        function test_theNarrowCollectionPageLeadsBackToTheProfile() {
            // The page follows the window's width, as the shell does in the program.
            const window = root.Window.window
            window.width = 800
            root.width = 800
            try {
                AppRouter.go("/profile")
                AppRouter.push(AppLocations.favoriteCollection("liked"))
                const page = waitForPage("DesktopFavoriteCollectionPage")
                tryVerify(() => !findChild(view, "narrowTabBar").visible, 3000,
                          "the collection covers the tab bar")
                const back = findChild(page, "collectionBack")
                verify(back.visible)
                mouseClick(back)
                waitForPage("ProfilePage")
                tryVerify(() => findChild(view, "narrowTabBar").visible, 3000)
                compare(AppRouter.currentLocation, "/profile")
            } finally {
                window.width = 1050
                root.width = 1050
            }
            AppRouter.go(AppLocations.favoriteCollection("liked"))
            verify(!findChild(waitForPage("DesktopFavoriteCollectionPage"), "collectionBack").visible,
                   "the desktop shell has its sidebar")
        }

        function test_theDesktopShellFramesThePageWithItsBars() {
            const shell = waitForPage("DesktopShellScaffold")
            verify(findChild(shell, "DesktopTopBar") !== null)
            verify(findChild(shell, "DesktopPlayerBar") !== null)
            compare(DesktopSidePanels.host, findChild(shell, "desktopContentCard"))
            mouseClick(findChild(shell, "settingsButton"))
            waitForPage("SettingPage")
            compare(AppRouter.currentLocation, "/settings")
        }

        // At quit the router goes with the run's container while the window still stands.
        function test_aShellWhoseRouterGoesSaysNothing() {
            failOnWarning(/.*/)
            const other = createTemporaryObject(appRouterViewComponent, root)
            tryVerify(() => findChild(other, "AppShell") !== null, 3000)
            other.router = null
        }

        // Every page as a screen reader meets it, in both shells: each control that takes a tap
        // is in the tree with a role and a name, and Tab reaches it; the pages beneath leave
        // no unnamed control behind.
        function test_everyPagesControlsAreThereForAScreenReader_data() {
            const pages = [
                { location: "/home", page: "HomePage" },
                { location: "/search?from=/profile", page: "SearchPage" },
                { location: AppLocations.favoriteCollection("liked"),
                  page: "DesktopFavoriteCollectionPage" },
                { location: "/settings", page: "SettingPage" },
                { location: "/settings/theme", page: "ThemeSettingsPage" },
                { location: "/settings/player", page: "PlayerSettingsPage" },
                { location: "/settings/app-transfer", page: "AppTransferPage" },
                { location: "/settings/hotkeys", page: "HotkeySettingsPage" },
                { location: "/settings/cache", page: "CacheSettingsPage" },
                { location: "/settings/about", page: "AboutSettingsPage" },
                { location: "/comments", page: "CommentPage" },
                { location: "/auth", page: "AuthPage" }
            ]
            const rows = []
            for (const width of [1050, 800]) {
                for (const each of pages)
                    rows.push({ tag: width + " " + each.location, width: width,
                                location: each.location, page: each.page })
            }
            rows.push({ tag: "1050 /player", width: 1050, location: "/player",
                        page: "DesktopPlayerPage" })
            rows.push({ tag: "800 /profile", width: 800, location: "/profile", page: "ProfilePage" })
            rows.push({ tag: "800 /home/player", width: 800, location: "/home/player",
                        page: "PlayerPage" })
            return rows
        }

        function test_everyPagesControlsAreThereForAScreenReader(data) {
            const window = root.Window.window
            window.width = data.width
            root.width = data.width
            try {
                AppRouter.go("/home")
                AppRouter.go(data.location)
                waitForPage(data.page)
                tryVerify(() => holderOf(data.page) !== null && holderOf(data.page).opacity === 1,
                          3000, "the page is in")
                compare(TestAccessibility.unusableControls(view), [])
            } finally {
                window.width = 1050
                root.width = 1050
            }
        }

        function test_unknownLocationShowsTheErrorPage() {
            AppRouter.go("/nowhere?x=1")
            const page = waitForPage("RouteErrorPage")
            compare(findChild(page, "missingLocation").text, "/nowhere?x=1")
            mouseClick(findChild(page, "goHomeButton"))
            waitForPage("HomePage")
            compare(AppRouter.currentLocation, "/home")
        }
    }

    Component {
        id: appRouterViewComponent
        AppRouterView {
            anchors.fill: parent
        }
    }
}
