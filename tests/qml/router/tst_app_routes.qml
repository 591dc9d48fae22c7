import QtQuick
import QtTest
import Varnette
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
                { tag: "home", location: "/home", page: "HomePage", title: "首页", details: [] },
                { tag: "search from profile", location: "/search?from=/profile",
                  page: "SearchPage", from: "/profile" },
                { tag: "liked collection", location: "/profile/favorites/liked",
                  page: "DesktopFavoriteCollectionPage", title: "收藏夹",
                  details: ["收藏夹：liked"] },
                { tag: "player settings", location: "/settings/player",
                  page: "PlayerSettingsPage", title: "播放器设置", details: undefined },
                { tag: "tab player", location: "/home/player", page: "PlayerPage",
                  title: "播放页", details: ["当前播放"] },
                { tag: "about", location: "/settings/about", page: "AboutSettingsPage",
                  title: "关于", details: undefined },
                { tag: "comments without a target", location: "/comments",
                  page: "CommentPage", title: "评论", details: ["没有要显示的评论"] },
                { tag: "sign-in", location: "/auth", page: "AuthPage", title: "登录",
                  details: [] }
            ]
        }

        function test_locationBuildsItsPage(data) {
            AppRouter.go(data.location)
            const page = waitForPage(data.page)
            if (data.from !== undefined) {
                compare(page.from, data.from)
                return
            }
            compare(page.title, data.title)
            compare(page.details, data.details)
        }

        function test_pushedExtrasReachThePages() {
            AppRouter.push("/comments", fixture.commentTarget("晴天的评论"))
            compare(waitForPage("CommentPage").details, ["晴天的评论"])

            Navigation.openPlayerPage(fixture.playableItem("晴天"))
            compare(waitForPage("DesktopPlayerPage").details, ["晴天"])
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
                wait(5)
            }
            tryVerify(() => shownPage("SettingPage") === null
                      && shownPage("ThemeSettingsPage") === null, 3000,
                      "once they are in only the top page shows")
            verify(shownPage("CacheSettingsPage") !== null)
        }

        function test_tabStripSwitchesBranchesAndReturnsToTheTabRoot() {
            AppRouter.go("/profile")
            AppRouter.go("/settings/theme")
            mouseClick(findChild(view, "tab1"))
            waitForPage("ProfilePage")
            mouseClick(findChild(view, "tab3"))
            waitForPage("ThemeSettingsPage")
            mouseClick(findChild(view, "tab3"))
            waitForPage("SettingPage")
            compare(AppRouter.currentLocation, "/settings")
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
}
