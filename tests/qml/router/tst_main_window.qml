import QtQuick
import QtTest
import Varnette
import VarnetteTest.Routes

// The application's main window loads over a router: the theme's page background at once, at
// no less than its minimum size; once the shell is shown, the home page under the overlay.
TestCase {
    name: "MainWindow"

    AppRouterFixture {
        id: fixture
    }

    function test_opensOnTheHomePage() {
        const component = Qt.createComponent("qrc:/Varnette/qml/Main.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = component.createObject(null)
        verify(window !== null)
        compare(window.minimumWidth, 1050)
        compare(window.minimumHeight, 700)
        verify(Qt.colorEqual(window.color, Theme.data.pageBackground))
        // Until its first frame the window holds no shell: nothing of it is even compiled.
        const shell = findChild(window.contentItem, "shellLoader")
        verify(shell !== null)
        compare(shell.item, null)
        // The program shows the window before the shell: a window never shown has no width,
        // and the shell builds no layout without one.
        window.visible = true
        window.shellShown = true
        tryVerify(() => findChild(window.contentItem, "HomePage") !== null, 3000)
        verify(findChild(window.contentItem, "HomePage").visible)
        // The overlay is the shell's last child, above the routed pages.
        const children = shell.item.children
        verify(findChild(children[children.length - 1], "overlaySheets") !== null)
        window.destroy()
    }
}
