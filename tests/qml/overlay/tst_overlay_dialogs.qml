import QtQuick
import QtTest
import Varnette
import VarnetteTest

// Tagged dialogs in the overlay: a side panel's click-through backdrop, a blocking modal,
// entry and exit, stacking; bottom sheets over their area or over the whole window; and the
// Escape key, which closes what was opened last.
TestCase {
    id: testCase
    name: "OverlayDialogs"
    width: 800
    height: 600
    when: windowShown
    // A TestCase is hidden by default: the overlay must be shown to take clicks.
    visible: true

    property int buttonClicks: 0
    property int barClicks: 0

    Rectangle {
        id: button
        x: 20
        y: 300
        width: 120
        height: 40

        MouseArea {
            anchors.fill: parent
            onClicked: testCase.buttonClicks += 1
        }

        AnchoredPopover {
            id: menu
            animated: false
            contentComponent: Rectangle {
                width: 140
                height: 90
            }
        }
    }

    // A shell in miniature: a top bar, the area of its navigator, a player bar.
    Item {
        id: shell
        anchors.fill: parent
        visible: false

        SheetArea {
            id: area
            y: 50
            width: parent.width
            height: 450

            Item {
                id: page
                anchors.fill: parent

                BottomSheet {
                    id: areaSheet
                    contentComponent: Rectangle {
                        implicitHeight: 200
                    }
                }

                BottomSheet {
                    id: rootSheet
                    overRoot: true
                    contentComponent: Rectangle {
                        implicitHeight: 200
                    }
                }
            }
        }

        Rectangle {
            id: playerBar
            y: 500
            width: parent.width
            height: 100

            MouseArea {
                anchors.fill: parent
                onClicked: testCase.barClicks += 1
            }
        }
    }

    OverlayHost {
        id: host
    }

    Component {
        id: panelContent
        Rectangle {
            objectName: "panelBody"
            width: 420
            height: 560
            color: "white"
        }
    }

    Component {
        id: modalContent
        Rectangle {
            objectName: "modalBody"
            width: 360
            height: 200
        }
    }

    SignalSpy {
        id: finished
        target: OverlayDialogs
        signalName: "dialogFinished"
    }

    // As the desktop side panel asks: top right below a 40 px bar, sliding in from the right
    // over a backdrop that neither dims nor blocks.
    function sidePanel() {
        return {
            alignment: Qt.AlignTop | Qt.AlignRight,
            padding: { top: 40 },
            backdropColor: "transparent",
            blocksClicks: false,
            entryOffset: Qt.point(1, 0),
            fades: false,
            entryDuration: 180,
            exitDuration: 180,
            entryEasing: Easing.OutCubic,
            exitEasing: Easing.InCubic
        }
    }

    // The shown one: a closed sheet keeps its parts, hidden, under its own item.
    function findShown(item, name) {
        return TestItems.findAll(item, name).find(found => found.visible) ?? null
    }

    function leftOf(item) {
        return item.mapToItem(testCase, 0, 0).x
    }

    function init() {
        buttonClicks = 0
        barClicks = 0
        finished.clear()
    }

    function cleanup() {
        for (const tag of ["panel", "modal"])
            OverlayDialogs.close(tag)
        tryVerify(() => findChild(host, "panelBody") === null
                  && findChild(host, "modalBody") === null)
        areaSheet.close()
        rootSheet.close()
        menu.close()
        tryVerify(() => !areaSheet.opened && !rootSheet.opened)
        shell.visible = false
    }

    function test_aClickOutsideTheSidePanelDismissesItAndStillReachesTheButton() {
        OverlayDialogs.open("panel", panelContent, sidePanel())
        const body = findChild(host, "panelBody")
        verify(body !== null, "the panel shows in the dialog layer")
        tryVerify(() => Math.abs(leftOf(body) - (800 - 420)) < 0.5)
        compare(body.mapToItem(testCase, 0, 0).y, 40)

        // A click on the panel stays on it.
        mouseClick(testCase, 600, 300)
        verify(OverlayDialogs.holds("panel"))

        mouseClick(button)
        compare(buttonClicks, 1)
        verify(!OverlayDialogs.holds("panel"))
        tryCompare(finished, "count", 1)
        compare(finished.signalArguments[0][1], "panel")
        tryVerify(() => findChild(host, "panelBody") === null)
    }

    function test_aBlockingBackdropDimsAndKeepsTheClick_data() {
        return [
            { tag: "dismissed by a backdrop click", dismisses: true },
            { tag: "kept over a backdrop click", dismisses: false }
        ]
    }

    function test_aBlockingBackdropDimsAndKeepsTheClick(data) {
        OverlayDialogs.open("modal", modalContent, { dismissOnBackdropClick: data.dismisses })
        const backdrop = findChild(host, "dialogBackdrop")
        verify(backdrop.color.a > 0.3, "the backdrop dims")
        const body = findChild(host, "modalBody")
        tryVerify(() => Math.abs(leftOf(body) - (800 - 360) / 2) < 0.5)

        mouseClick(button)
        compare(buttonClicks, 0)
        compare(OverlayDialogs.holds("modal"), !data.dismisses)
    }

    function test_thePanelEntersFromOffScreenAndLeavesBeforeItIsDestroyed() {
        // A long exit, so that a loaded machine still shows it under way.
        OverlayDialogs.open("panel", panelContent, Object.assign(sidePanel(), { exitDuration: 1500 }))
        const body = findChild(host, "panelBody")
        verify(leftOf(body) > 800 - 420 + 100, "it starts to the right, mostly off-screen")
        tryVerify(() => Math.abs(leftOf(body) - (800 - 420)) < 0.5)

        OverlayDialogs.close("panel")
        // On its way out the panel still stands, and nothing has finished.
        tryVerify(() => leftOf(body) > 800 - 420 + 1 && leftOf(body) < 799)
        compare(finished.count, 0)
        verify(findChild(host, "panelBody") === body)
        tryCompare(finished, "count", 1, 5000)
        compare(findChild(host, "panelBody"), null)
    }

    function test_aPanelDismissedWhileEnteringGoesBackFromWhereItIs() {
        OverlayDialogs.open("panel", panelContent, Object.assign(sidePanel(), { entryDuration: 1500 }))
        const body = findChild(host, "panelBody")
        tryVerify(() => leftOf(body) < 800 - 50)
        OverlayDialogs.close("panel")
        const caught = leftOf(body)
        let furthest = caught
        tryVerify(() => {
            const body = findChild(host, "panelBody")
            if (body)
                furthest = Math.min(furthest, leftOf(body))
            return finished.count === 1
        })
        verify(furthest >= caught - 1, "it never went on to its place")
    }

    function test_dialogsStackInTheOrderTheyWereShown() {
        OverlayDialogs.open("panel", panelContent, sidePanel())
        OverlayDialogs.open("modal", modalContent, {})
        // Over the panel, the modal's backdrop takes the click first.
        mouseClick(testCase, 600, 500)
        verify(!OverlayDialogs.holds("modal"))
        verify(OverlayDialogs.holds("panel"))
    }

    function test_aSheetCoversItsAreaAndOverRootTheWholeWindow() {
        shell.visible = true
        areaSheet.open()
        tryCompare(areaSheet, "revealed", 1)
        const areaScrim = findShown(area, "sheetScrim")
        const scrimTop = areaScrim.mapToItem(testCase, 0, 0)
        compare(scrimTop.y, 50)
        compare(areaScrim.height, 450)
        const areaBody = findShown(area, "sheetBody")
        fuzzyCompare(areaBody.mapToItem(testCase, 0, areaBody.height).y, 500, 0.5)
        // The player bar stays free; the sheet goes with its page and comes back with it.
        mouseClick(playerBar)
        compare(barClicks, 1)
        verify(areaSheet.opened)
        page.visible = false
        verify(!areaScrim.parent.visible)
        page.visible = true
        verify(areaScrim.parent.visible)
        mouseClick(testCase, 400, 60)
        tryVerify(() => !areaSheet.opened)

        rootSheet.open()
        tryCompare(rootSheet, "revealed", 1)
        const rootBody = findShown(host, "sheetBody")
        verify(rootBody !== null, "over the root it shows in the overlay's sheet layer")
        fuzzyCompare(rootBody.mapToItem(testCase, 0, rootBody.height).y, 600, 0.5)
        // Beside the sheet, over the player bar: the scrim takes the click.
        mouseClick(testCase, 10, 550)
        compare(barClicks, 1)
        tryVerify(() => !rootSheet.opened)
    }

    // A sheet, a pop-over over it and a dialog over both: each Escape closes the top one.
    function test_escapeClosesTheOverlayOpenedLast() {
        shell.visible = true
        areaSheet.open()
        tryCompare(areaSheet, "revealed", 1)
        menu.open()
        OverlayDialogs.open("modal", modalContent, {})
        verify(OverlayDialogs.holds("modal"))

        keyClick(Qt.Key_Escape)
        verify(!OverlayDialogs.holds("modal"))
        verify(menu.opened)
        verify(areaSheet.opened)
        keyClick(Qt.Key_Escape)
        verify(!menu.opened)
        verify(areaSheet.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !areaSheet.opened)
        compare(EscapeDismissals.openCount, 0)
    }

    function test_escapeLeavesADialogThatABackdropClickLeaves_data() {
        return [
            { tag: "a side panel goes", options: sidePanel(), tagName: "panel", content: panelContent, stays: false },
            { tag: "a dialog that wants an answer stays", options: { dismissOnBackdropClick: false },
              tagName: "modal", content: modalContent, stays: true }
        ]
    }

    function test_escapeLeavesADialogThatABackdropClickLeaves(data) {
        menu.open()
        OverlayDialogs.open(data.tagName, data.content, data.options)
        keyClick(Qt.Key_Escape)
        compare(OverlayDialogs.holds(data.tagName), data.stays)
        // What lies below a dialog that stays is not closed past it.
        verify(menu.opened)
    }
}
