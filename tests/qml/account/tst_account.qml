import QtQuick
import QtTest
import VarnetteTest
import Varnette
import VarnetteTest.Account
import VarnetteTest.Gallery

// The sign-in page, the profile page and the desktop profile sidebar over a fake site and a
// real favourites store, in the light and dark themes, saved as screenshots.
TestCase {
    id: testCase
    name: "AccountScreens"
    width: 1050
    height: 700
    when: windowShown
    visible: true

    Rectangle {
        id: stage
        anchors.fill: parent
        color: Theme.data.pageBackground

        Item {
            id: slot
            anchors.fill: parent
        }
        OverlayHost {
            id: host
        }
    }

    Component {
        id: sidebarShell
        Rectangle {
            property alias sidebar: sidebar
            anchors.fill: parent
            color: Theme.data.pageBackground
            DesktopProfileSidebar {
                id: sidebar
                x: 16
                y: 16
                height: parent.height - 32
                currentLocation: "/profile/favorites/" + AccountFixture.collectionId("深夜循环")
            }
            Rectangle {
                x: 272
                y: 12
                width: parent.width - x - 12
                height: parent.height - 24
                radius: 8
                color: Theme.scheme.surfaceContainerLow
            }
        }
    }
    Component {
        id: profilePage
        ProfilePage {
            anchors.fill: parent
            route: ({ extra: null })
        }
    }
    Component {
        id: authPage
        AuthPage {
            anchors.fill: parent
            route: ({ extra: null })
        }
    }

    // Waits until nothing above `item` is still scaling, fading or sliding in (a dialog's
    // frame counts its entry in `progress`).
    function waitFullyIn(item) {
        tryVerify(() => {
            for (let node = item; node; node = node.parent) {
                if (node.scale !== 1 || node.opacity !== 1)
                    return false
                if (node.dialogId !== undefined && node.progress !== 1)
                    return false
            }
            return true
        }, 3000)
    }

    function useTheme(dark) {
        Theme.use("frostTeaWhite", dark)
        tryVerify(() => !Theme.animating, 3000)
    }

    function shoot(name) {
        const path = GalleryFixture.screenshotPath(name)
        if (path !== "")
            grabImage(stage).save(path)
    }

    function initTestCase() {
        AccountFixture.open()
        AccountFixture.addCollections(["深夜循环", "通勤路上", "周末午后 <b>不是标记</b>"], 1)
    }

    function test_a_sidebarMarksTheLocationAndOpensTheMenuWithoutAnIcon() {
        const shell = createTemporaryObject(sidebarShell, slot)
        const sidebar = shell.sidebar
        tryCompare(findChild(sidebar, "sidebarAccountName"), "text", "点击登录")
        let entries = []
        tryVerify(() => (entries = TestItems.findAll(sidebar, "collectionEntry")).length === 3, 3000)
        const marked = entries.filter(entry => entry.selected)
        compare(marked.length, 1)
        compare(marked[0].label, "深夜循环 · 1")
        verify(!findChild(sidebar, "likedEntry").selected)
        verify(!findChild(sidebar, "homeShortcut").selected)

        // A right click opens "删除" above "重命名", whose row has no icon.
        mouseClick(marked[0], 40, 10, Qt.RightButton)
        compare(Popovers.openCount, 1, "a right click opens the menu at once")
        let menu = null
        tryVerify(() => (menu = findChild(host, "collectionMenu")) !== null, 3000)
        const rows = TestItems.findAll(menu, "menuRow")
        compare(rows.length, 2)
        verify(rows[0].y < rows[1].y || rows[0].parent.y < rows[1].parent.y)
        Popovers.closeTopmost()

        compare(Popovers.openCount, 0)
        mouseClick(findChild(sidebar, "likedEntry"), 20, 10, Qt.RightButton)
        compare(Popovers.openCount, 0, "the liked entry has no menu")

        sidebar.currentLocation = "/settings/theme"
        verify(findChild(sidebar, "settingsButton").selected)
        verify(findChild(sidebar, "themeButton").selected)
        sidebar.currentLocation = "/search?from=/profile"
        verify(findChild(sidebar, "searchShortcut").selected)
    }

    function test_a_theDialogsCreateRenameAndDeleteACollection() {
        const page = createTemporaryObject(profilePage, slot)
        mouseClick(findChild(page, "addCollection"))
        let field = null
        tryVerify(() => (field = findChild(host, "nameField")) !== null, 3000)
        tryVerify(() => field.activeFocus, 3000, "the field takes the focus at once")
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        keyClick(Qt.Key_Return)
        tryVerify(() => findChild(host, "accountDialog") === null, 3000)
        tryVerify(() => AccountFixture.collectionId("ab") !== "", 3000)
        tryVerify(() => findChild(page, "collectionTile") !== null, 3000)
        compare(TestAccessibility.unusableControls(page), [],
                "a screen reader finds the rows, the add button and the account card")
        page.destroy()

        const shell = createTemporaryObject(sidebarShell, slot)
        let entry = null
        tryVerify(() => (entry = TestItems.findAll(shell.sidebar, "collectionEntry")
                         .filter(item => item.label === "ab")[0]) !== undefined, 3000)
        mouseClick(entry, 40, 10, Qt.RightButton)
        let menu = null
        tryVerify(() => (menu = findChild(host, "collectionMenu")) !== null, 3000)
        waitFullyIn(menu)
        mouseClick(TestItems.findAll(menu, "menuRow")[1]) // "重命名"
        tryVerify(() => (field = findChild(host, "nameField")) !== null, 3000)
        compare(field.text, "ab")
        field.text = "ab2"
        waitFullyIn(findChild(host, "dialogConfirm"))
        mouseClick(findChild(host, "dialogConfirm"))
        tryVerify(() => AccountFixture.collectionId("ab2") !== "", 3000)

        tryVerify(() => (entry = TestItems.findAll(shell.sidebar, "collectionEntry")
                         .filter(item => item.label === "ab2")[0]) !== undefined, 3000)
        mouseClick(entry, 40, 10, Qt.RightButton)
        tryVerify(() => (menu = findChild(host, "collectionMenu")) !== null, 3000)
        waitFullyIn(menu)
        mouseClick(TestItems.findAll(menu, "menuRow")[0]) // "删除"
        tryVerify(() => findChild(host, "dialogConfirm") !== null, 3000)
        waitFullyIn(findChild(host, "dialogConfirm"))
        mouseClick(findChild(host, "dialogConfirm"))
        tryVerify(() => AccountFixture.collectionId("ab2") === "", 3000)
    }

    function test_b_screenshots_light_and_dark() {
        for (const signedIn of [false, true]) {
            if (signedIn)
                AccountFixture.signIn()
            else
                AccountFixture.signOut()
            for (const dark of [false, true]) {
                const suffix = (signedIn ? "_signed_in" : "_signed_out") + (dark ? "_dark" : "_light")
                useTheme(dark)
                const shell = createTemporaryObject(sidebarShell, slot)
                tryCompare(findChild(shell.sidebar, "sidebarAccountName"), "text",
                           signedIn ? "夜听者" : "点击登录")
                verify(TestFrames.waitForFrame(shell))
                shoot("desktop_profile_sidebar" + suffix)
                shell.destroy()

                const profile = createTemporaryObject(profilePage, slot)
                tryCompare(findChild(profile, "accountName"), "text",
                           signedIn ? "夜听者" : "点击登录")
                verify(TestFrames.waitForFrame(profile))
                shoot("profile_page" + suffix)
                profile.destroy()
            }
        }
        useTheme(false)
    }

    function test_c_signInPagePassesThePollStates() {
        AccountFixture.signOut()
        AccountFixture.setPollCode(86101)
        const page = createTemporaryObject(authPage, slot)
        const banner = findChild(page, "statusBanner")
        tryCompare(banner, "text", "请使用 B 站 App 扫码登录", 5000)
        tryVerify(() => findChild(page, "qrImage").status === Image.Ready, 3000)
        compare(findChild(page, "mainButton").text, "等待扫码中")
        verify(!findChild(page, "mainButton").enabled)
        for (const dark of [false, true]) {
            useTheme(dark)
            shoot("auth_page_qr" + (dark ? "_dark" : "_light"))
        }
        useTheme(false)

        AccountFixture.setPollCode(86090)
        tryCompare(banner, "text", "已扫码，请在 B 站 App 中确认登录", 5000)
        AccountFixture.setPollCode(86038)
        tryCompare(banner, "text", "二维码已失效，请重新获取", 5000)
        compare(findChild(page, "mainButton").text, "重新获取二维码")
        const polls = AccountFixture.requestCount("/x/passport-login/web/qrcode/poll")
        tryVerify(() => !AccountFixture.qrPolling(), 3000, "an expired code is polled no more")
        compare(AccountFixture.requestCount("/x/passport-login/web/qrcode/poll"), polls)

        AccountFixture.setPollCode(0)
        mouseClick(findChild(page, "mainButton"))
        tryVerify(() => AccountFixture.signedIn(), 5000)
        tryCompare(banner, "text", "登录成功，正在返回个人页...", 3000)
    }
}
