import QtQuick
import QtTest
import VarnetteTest
import Varnette
import VarnetteTest.Settings

// The transfer page's address field: what the user types stays as typed while the page keeps
// the composed address, the scheme is chosen from the drop-down, and a save shows the stored,
// normalised address split again.
TestCase {
    id: testCase
    name: "TransferAddress"
    width: 900
    height: 720
    when: windowShown
    visible: true

    Item {
        id: frame
        width: testCase.width
        height: testCase.height
        Loader {
            id: loader
            anchors.fill: parent
            active: false
            sourceComponent: AppTransferPage {
                route: ({})
            }
        }
        OverlayHost {}
    }

    readonly property var page: loader.item

    function typeText(text) {
        for (const character of text)
            keyClick(character)
    }

    function test_a_typed_text_stays_and_the_scheme_is_chosen() {
        // The fixture (and its container) must exist before the page's bridge attaches.
        verify(SettingsFixture.storedWebDavAddress() === "")
        loader.active = true
        tryVerify(() => loader.item !== null)
        page.webDavExpanded = true
        const field = findChild(page, "addressField")
        verify(field !== null)
        verify(TestFrames.waitForFrame(page))
        testCase.Window.window.requestActivate()
        tryVerify(() => testCase.Window.window.active, 3000)
        mouseClick(field, field.width - 40, field.height - 22)

        typeText("http://dav.example.com/")
        compare(field.text, "http://dav.example.com/")
        compare(field.scheme, "https")
        // The chosen scheme replaces a typed one in the address.
        compare(page.address, "https://dav.example.com/")

        mouseClick(findChild(field, "schemeDropdown"))
        tryVerify(() => field.schemeMenu.opened)
        const path = SettingsFixture.screenshotPath("settings_transfer_scheme_menu")
        if (path !== "")
            grabImage(frame).save(path)
        mouseClick(findChild(field.schemeMenu.contentItem, "schemeOption_http"))
        tryVerify(() => !field.schemeMenu.visible)
        compare(field.scheme, "http")
        compare(field.text, "http://dav.example.com/")
        compare(page.address, "http://dav.example.com/")

        page.bridge.saveWebDav(page.address, "user", "secret")
    }

    function test_b_a_save_shows_the_normalised_address() {
        const field = findChild(page, "addressField")
        tryVerify(() => SettingsFixture.storedWebDavAddress() === "http://dav.example.com", 3000)
        tryCompare(field, "text", "dav.example.com", 3000)
        compare(field.scheme, "http")
    }
}
