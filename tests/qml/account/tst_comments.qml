import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Account
import VarnetteTest.Gallery

// The comment page, the reply sheet and the desktop comments panel over the fake site's
// comments, in the light and dark themes, saved as screenshots.
TestCase {
    id: testCase
    name: "CommentScreens"
    width: 1050
    height: 760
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
        Rectangle {
            id: card
            visible: false
            x: 16
            y: 12
            width: parent.width - 28
            height: parent.height - 24
            radius: 8
            color: Theme.scheme.surfaceContainerLow
        }
        DesktopCommentsPanel {
            id: panel
        }
        OverlayHost {
            id: host
        }
    }

    Component {
        id: commentPage
        CommentPage {
            anchors.fill: parent
            route: ({ extra: AccountFixture.commentTarget("晴天 - 周杰伦（Live 版）") })
        }
    }
    Component {
        id: noTargetPage
        CommentPage {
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

    // Whether the bottom sheet that shows `item` has slid fully in.
    function settledSheetOf(item) {
        let frame = item
        while (frame && frame.revealed === undefined)
            frame = frame.parent
        return frame !== null && frame.revealed === 1
    }

    function shoot(name) {
        const path = GalleryFixture.screenshotPath(name)
        if (path !== "")
            grabImage(stage).save(path)
    }

    function initTestCase() {
        AccountFixture.open()
        // The sign-in's toast of the account screens has gone before the first screenshot.
        tryVerify(() => !ToastQueue.shown && ToastQueue.current === "", 10000)
    }

    function test_a_withoutATargetThePageSaysSo() {
        const page = createTemporaryObject(noTargetPage, slot)
        verify(findChild(page, "noCommentTarget") !== null)
    }

    function test_b_commentsShowAsPlainTextAndPageOn() {
        const page = createTemporaryObject(commentPage, slot)
        const list = TestItems.findAll(page, "commentList")[0]
        tryVerify(() => list.count === 9, 5000)
        const shownTexts = () => TestItems.findAll(page, "commentText").map(item => item.text)
        tryVerify(() => shownTexts().indexOf("<b>单曲循环</b> 第 100 遍 &amp; <a href=\"x\">链接</a>") >= 0,
                  3000, "markup shows as written")
        tryVerify(() => shownTexts().indexOf("该评论没有文本内容") >= 0, 3000)
        compare(findChild(page, "sortSwitch").text, "最新")
        compare(TestAccessibility.unusableControls(page), [],
                "a screen reader finds the sort switch and the reply links")

        for (const dark of [false, true]) {
            useTheme(dark)
            shoot("comment_page" + (dark ? "_dark" : "_light"))
        }
        useTheme(false)

        list.positionViewAtEnd()
        tryVerify(() => list.count === 13, 5000)
        list.positionViewAtEnd()
        tryVerify(() => findChild(page, "commentFooter") !== null
                  && findChild(page, "commentFooter").text === "没有更多评论了", 5000)
    }

    function test_c_theReplySheetPagesToTheEnd() {
        const page = createTemporaryObject(commentPage, slot)
        const list = TestItems.findAll(page, "commentList")[0]
        tryVerify(() => list.count === 9, 5000)
        let link = null
        tryVerify(() => (link = TestItems.findAll(page, "replyLink").filter(item => item.visible)[0])
                  !== undefined, 3000)
        mouseClick(link)
        let replies = null
        tryVerify(() => (replies = findChild(host, "replyList")) !== null, 3000)
        tryVerify(() => replies.count === 20, 5000)
        compare(findChild(host, "replyCount").text, "26 条回复")
        // Under the root comment: 20 pixels, the hairline, 20 more, then the first reply.
        const divider = findChild(host, "replyDivider")
        let firstReply = null
        tryVerify(() => (firstReply = replies.itemAtIndex(0)) !== null, 3000)
        const gap = firstReply.mapToItem(divider, 0, 0).y - divider.height
        verify(Math.abs(gap - 20) < 1, "the first reply stands " + gap + " below the hairline")
        for (const dark of [false, true]) {
            useTheme(dark)
            tryVerify(() => settledSheetOf(replies), 3000)
            shoot("comment_reply_sheet" + (dark ? "_dark" : "_light"))
        }
        useTheme(false)
        replies.positionViewAtEnd()
        tryVerify(() => replies.count === 26, 5000)
        replies.positionViewAtEnd()
        tryVerify(() => findChild(host, "replyFooter") !== null
                  && findChild(host, "replyFooter").text === "没有更多回复了", 5000)

        // In the narrow layout the list's end scrolls clear of the mini player and tab bar
        // that lie over the sheet's bottom.
        const window = testCase.Window.window
        window.width = 800
        const chrome = ComponentRules.bottomPageSpacerHeight("tab", 800, 0) - 16
        tryVerify(() => {
            replies.positionViewAtEnd()
            const footer = findChild(host, "replyFooter")
            return footer.mapToItem(null, 0, footer.height).y <= window.height - chrome
        }, 3000, "the last reply lies under the bars")
        window.width = 1050
    }

    function test_d_theDesktopCommentsPanel() {
        card.visible = true
        DesktopSidePanels.host = card
        for (const dark of [false, true]) {
            useTheme(dark)
            panel.toggle(AccountFixture.commentTarget("七里香"))
            let list = null
            tryVerify(() => (list = findChild(host, "commentList")) !== null && list.count === 9, 5000)
            waitFullyIn(list)
            shoot("desktop_comments_panel" + (dark ? "_dark" : "_light"))
            panel.toggle(AccountFixture.commentTarget("七里香"))
            tryVerify(() => !DesktopSidePanels.isActive(panel.tag), 3000)
        }
        useTheme(false)
        card.visible = false
    }
}
