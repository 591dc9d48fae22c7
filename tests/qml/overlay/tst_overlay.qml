import QtQuick
import QtTest
import Varnette

// The overlay's wiring: toasts as plain text, the pop-over's backdrop, placement and stack,
// and the bottom sheet's scrim and handle.
TestCase {
    id: testCase
    name: "Overlay"
    width: 800
    height: 600
    when: windowShown
    // A TestCase is hidden by default: the overlay must be shown to take clicks.
    visible: true

    property int clicksBelow: 0
    property int tapsBelow: 0

    MouseArea {
        id: below
        anchors.fill: parent
        onClicked: testCase.clicksBelow += 1
        // A row's tap handler beneath, as the list rows have: it sees a press that no grab
        // holds.
        TapHandler { onTapped: testCase.tapsBelow += 1 }
    }

    Rectangle {
        id: button
        x: 400
        y: 500
        width: 30
        height: 30

        AnchoredPopover {
            id: popover
            contentComponent: Rectangle {
                objectName: "menu"
                width: 142
                height: 146
            }
        }

        AnchoredPopover {
            id: upperPopover
            contentComponent: Rectangle {
                width: 72
                height: 190
            }
        }
    }

    Rectangle {
        id: edgeButton
        x: 770
        y: 20
        width: 30
        height: 30

        AnchoredPopover {
            id: edgePopover
            contentComponent: Rectangle {
                width: 142
                height: 146
            }
        }
    }

    BottomSheet {
        id: sheet
        initialFraction: 0.72
        minFraction: 0.4
        maxFraction: 0.92
        contentComponent: Rectangle {
            implicitHeight: 200
            color: "steelblue"
        }
    }

    BottomSheet {
        id: plainSheet
        radius: 12
        showHandle: false
        contentComponent: Rectangle {
            implicitHeight: 120
            color: "tan"
        }
    }

    OverlayHost {
        id: host
    }

    Text {
        id: literal
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 14
    }

    function init() {
        clicksBelow = 0
    }

    function cleanup() {
        while (Popovers.openCount > 0)
            Popovers.closeTopmost()
        sheet.close()
        plainSheet.close()
        tryVerify(() => !sheet.opened && !plainSheet.opened)
    }

    function test_toastShowsItsTextLiterallyAndFades() {
        const text = findChild(host, "toastText")
        const bubble = findChild(host, "toastBubble")
        ToastUtil.show("  已加入播放队列  ")
        tryCompare(text, "text", "已加入播放队列", 3000)
        tryCompare(bubble, "opacity", 1, 1000)
        verify(bubble.y + bubble.height <= host.height - 30 + 0.5, "at the bottom")
        fuzzyCompare(bubble.x + bubble.width / 2, host.width / 2, 0.5)

        ToastUtil.show("<b>x</b>")
        tryCompare(text, "text", "<b>x</b>", 5000)
        compare(text.textFormat, Text.PlainText)
        literal.text = "<b>x</b>"
        fuzzyCompare(text.implicitWidth, literal.implicitWidth, 0.5)
        tryCompare(bubble, "visible", false, 5000)
    }

    function test_backdropClickClosesThePopoverAndStopsThere() {
        popover.open()
        verify(popover.opened)
        const content = findChild(host, "popoverContent")
        verify(content.item !== null, "the content lives in the overlay's pop-over layer")
        const taps = tapsBelow
        mouseClick(testCase, 100, 100)
        tryVerify(() => !popover.opened)
        compare(clicksBelow, 0)
        compare(tapsBelow, taps, "the click reached a tap handler beneath")
        mouseClick(testCase, 100, 100)
        compare(clicksBelow, 1)
    }

    function test_popoverSitsCentredAboveItsAnchorInsideTheWindow() {
        popover.animated = false
        edgePopover.animated = false
        popover.open()
        const place = popover.contentItem.mapToItem(host, 0, 0)
        compare(place.x, 400 + 15 - 71)
        compare(place.y, 500 - 8 - 146)

        edgePopover.open()
        const edge = edgePopover.contentItem.mapToItem(host, 0, 0)
        compare(edge.x, 800 - 142)
        compare(edge.y, 0)
    }

    function test_animatedPopoverGrowsFromItsBottomCentre() {
        popover.animated = true
        popover.open()
        const loader = findChild(host, "popoverContent")
        verify(loader.scale < 1, "the entry scale starts below 1")
        compare(loader.transformOrigin, Item.Bottom)
        tryCompare(loader, "scale", 1, 1000)
        popover.close()
        popover.animated = false
        popover.open()
        compare(loader.scale, 1)
    }

    function test_closeTopmostClosesOnlyTheTopPopover() {
        popover.open()
        upperPopover.open()
        compare(Popovers.openCount, 2)
        Popovers.closeTopmost()
        verify(popover.opened)
        verify(!upperPopover.opened)
        // The upper backdrop is gone: a click now closes the lower one.
        mouseClick(testCase, 100, 100)
        tryVerify(() => !popover.opened)
        compare(clicksBelow, 0)
    }

    function test_sheetScrimClosesItAndTheHandleResizesIt() {
        sheet.open()
        const body = findChild(host, "sheetBody")
        tryCompare(body, "height", 600 * 0.72)
        mouseClick(testCase, 10, 10)
        tryVerify(() => !sheet.opened)
        compare(clicksBelow, 0)

        sheet.open()
        const handle = findChild(host, "sheetHandle")
        // The pointer moves in window coordinates, as the handle moves with the sheet.
        const start = handle.mapToItem(testCase, handle.width / 2, handle.height / 2)
        mousePress(testCase, start.x, start.y)
        mouseMove(testCase, start.x, start.y - 30)
        mouseMove(testCase, start.x, start.y - 60)
        mouseRelease(testCase, start.x, start.y - 60)
        compare(body.height, 600 * 0.72 + 60)
        verify(sheet.opened)

        const top = handle.mapToItem(testCase, handle.width / 2, handle.height / 2)
        mousePress(testCase, top.x, top.y)
        mouseMove(testCase, top.x, top.y + 300)
        mouseMove(testCase, top.x, top.y + 500)
        mouseRelease(testCase, top.x, top.y + 500)
        verify(!sheet.opened)
        compare(clicksBelow, 0)
    }

    function test_sheetSlidesInAndOutOnTheThemesSheetColour() {
        sheet.open()
        const body = findChild(host, "sheetBody")
        compare(body.color, Theme.data.bottomSheet.backgroundColor)
        compare(body.radius, 28)
        tryCompare(body, "height", 600 * 0.72)
        // Under way, the sheet still stands partly below the window.
        verify(sheet.revealed < 1)
        verify(body.mapToItem(testCase, 0, 0).y > 600 - body.height)
        tryCompare(sheet, "revealed", 1)
        fuzzyCompare(body.mapToItem(testCase, 0, 0).y, 600 - body.height, 0.5)

        sheet.close()
        // It slides out before it closes.
        verify(sheet.opened)
        tryVerify(() => sheet.revealed > 0 && sheet.revealed < 1)
        verify(body.visible)
        tryVerify(() => !sheet.opened)
        compare(sheet.revealed, 0)
    }

    function test_sheetTakesItsRadiusAndCanGoWithoutAHandle() {
        plainSheet.open()
        const bodies = []
        const collect = item => {
            if (item.objectName === "sheetBody" && item.visible)
                bodies.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i])
        }
        tryCompare(plainSheet, "revealed", 1)
        collect(host)
        compare(bodies.length, 1)
        const body = bodies[0]
        compare(body.radius, 12)
        compare(body.height, 120)
        const handle = findChild(body, "sheetHandle")
        verify(!handle.visible)
        compare(handle.height, 0)
    }
}
