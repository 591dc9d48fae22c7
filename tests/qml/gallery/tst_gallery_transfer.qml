import QtQuick
import QtTest
import Varnette
import VarnetteTest
import VarnetteTest.Gallery

// The data transfer page with its WebDAV block open, the import dialog of a preview and the
// remote backup list, in the light and dark themes.
TestCase {
    id: testCase
    name: "GalleryTransfer"
    width: 900
    height: 720
    when: windowShown
    visible: true

    Item {
        id: frame
        width: testCase.width
        height: testCase.height

        AppTransferPage {
            id: page
            anchors.fill: parent
            route: ({})
            webDavExpanded: true
        }
        TransferImportDialog {
            id: importDialog
            visible: false
            preview: ({
                summary: "我喜欢 128 首，自建歌单 3 个，歌曲 241 首。",
                conflicts: "检测到同名歌单：夜里听的歌、跑步歌单",
                hasSettings: true,
                likedCount: 128,
                likedSubtitle: "会合并 128 首歌曲到当前我喜欢",
                collections: [
                    { id: "a", name: "夜里听的歌", subtitle: "56 首 · 导入时会自动创建副本" },
                    { id: "b", name: "跑步歌单", subtitle: "31 首 · 导入时会自动创建副本" },
                    { id: "c", name: "<b>粤语</b> 老歌", subtitle: "26 首" }
                ]
            })
        }
        RemoteImportDialog {
            id: remoteDialog
            visible: false
            deletingPath: "/varnette/varnette-backup-20261201-081500.json"
            backups: [
                { path: "/varnette/varnette-backup-20261216-203015.json",
                  name: "varnette-backup-20261216-203015.json", subtitle: "2026-12-16 20:30 · 48.2 KB" },
                { path: "/varnette/varnette-backup-20261201-081500.json",
                  name: "varnette-backup-20261201-081500.json", subtitle: "2026-12-01 08:15 · 45.9 KB" },
                { path: "/varnette/old.json", name: "old.json", subtitle: "未知时间 · 812 B" }
            ]
        }
        OverlayHost {}
    }

    // A shot with a turning spinner never stands still: a drawn frame is all it waits for.
    function shoot(name, spinning) {
        verify(spinning ? TestFrames.waitForFrame(frame) : TestFrames.waitForStill(frame), name)
        const path = GalleryFixture.screenshotPath(name)
        if (path !== "")
            grabImage(frame).save(path)
    }

    function test_a_screenshots_light_and_dark() {
        for (const dark of [false, true]) {
            const suffix = dark ? "_dark" : "_light"
            Theme.use("frostTeaWhite", dark)
            shoot("transfer_page" + suffix)
            importDialog.visible = true
            shoot("transfer_import_dialog" + suffix)
            importDialog.visible = false
            remoteDialog.visible = true
            shoot("transfer_remote_backups" + suffix, true)
            remoteDialog.visible = false
        }
        Theme.use("frostTeaWhite", false)
        verify(TestFrames.waitForStill(frame))
    }

    function test_b_start_needs_a_choice() {
        importDialog.visible = true
        importDialog.importLiked = false
        importDialog.importSettings = false
        importDialog.selectedIds = []
        verify(!importDialog.canSubmit)
        importDialog.selectedIds = ["c"]
        verify(importDialog.canSubmit)
        importDialog.visible = false
    }
}
