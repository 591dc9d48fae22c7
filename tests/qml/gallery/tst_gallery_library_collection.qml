import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Gallery
import VarnetteTest.Library

// A favourites collection's page over the real controller in the light and dark themes: its
// rows, a query typed, the item sheet open, its "加到歌单" sheet, and the empty liked list.
TestCase {
    id: testCase
    name: "GalleryLibraryCollection"
    width: 960
    height: 640
    when: windowShown
    visible: true

    property string collectionId: ""

    Item {
        id: frame
        anchors.fill: parent

        Loader {
            id: loader
            anchors.fill: parent
            active: false
            sourceComponent: DesktopFavoriteCollectionPage {
                route: ({ pathParameters: ({ collectionId: testCase.collectionId }) })
            }
        }
        OverlayHost { id: host }
    }

    function shoot(name) {
        verify(TestFrames.waitForStill(frame), name)
        const path = GalleryFixture.screenshotPath(name)
        if (path !== "")
            grabImage(frame).save(path)
    }

    function open(id) {
        loader.active = false
        collectionId = id
        loader.active = true
        return loader.item
    }

    function test_a_screenshots_light_and_dark() {
        LibraryFixture.start()
        LibraryFixture.seedCollection("custom_gallery_gym", "健身", 12)
        LibraryFixture.seedCollection("custom_gallery", "深夜循环", 40)
        LibraryFixture.clearLiked()
        for (const dark of [false, true]) {
            const suffix = dark ? "_dark" : "_light"
            Theme.use("frostTeaWhite", dark)
            let page = open("custom_gallery")
            shoot("collection_page" + suffix)

            const field = findChild(page, "collectionSearchField")
            field.text = "第 1"
            field.textEdited()
            shoot("collection_page_query" + suffix)

            const list = findChild(page, "collectionItems")
            const row = Array.from(list.contentItem.children).find(
                item => item.objectName === "collectionRow" && item.index === 1)
            mouseClick(findChild(row, "rowMore"))
            shoot("collection_item_sheet" + suffix)
            mouseClick(findChild(host, "action_collect"))
            shoot("collection_add_to_collection_sheet" + suffix)
            mouseClick(frame, 10, 10)
            verify(TestFrames.waitForStill(frame))

            page = open("liked")
            shoot("collection_empty_liked" + suffix)
        }
        loader.active = false
        Theme.use("frostTeaWhite", false)
        verify(TestFrames.waitForStill(frame))
    }
}
