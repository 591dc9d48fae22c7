import QtQuick
import QtTest
import Varnette

// A tap on a dialog's button or row stays in the dialog: the page's rows beneath it (a list of
// MouseArea rows with a TapHandler, as the program's rows are) never hear it.
TestCase {
    id: testCase
    name: "DialogTaps"
    width: 800
    height: 600
    when: windowShown
    visible: true

    property int rowClicks: 0
    property int rowTaps: 0
    property var accountDialog: null
    property var answers: []
    property var chosen: []

    ListView {
        anchors.fill: parent
        model: 12
        delegate: Item {
            width: ListView.view.width
            height: 50
            MouseArea {
                anchors.fill: parent
                onClicked: testCase.rowClicks += 1
            }
            TapHandler {
                onTapped: testCase.rowTaps += 1
            }
        }
    }

    RemoteImportDialog {
        id: remote
        visible: false
        backups: [{ path: "/varnette/a.json", name: "a.json", subtitle: "2026-12-16 20:30 · 1 KB" }]
        onChosen: path => testCase.chosen = testCase.chosen.concat([path])
    }

    OverlayHost {}

    Component {
        id: accountComponent
        AccountDialog {
            title: "退出登录"
            message: "确认退出当前 B 站账号吗？"
            confirmLabel: "退出"
            Component.onCompleted: testCase.accountDialog = this
            onFinished: answer => {
                testCase.answers = testCase.answers.concat([answer])
                OverlayDialogs.close("dialogTaps")
            }
        }
    }

    function init() {
        rowClicks = 0
        rowTaps = 0
        answers = []
        chosen = []
    }

    function cleanup() {
        OverlayDialogs.close("dialogTaps")
        remote.visible = false
    }

    function test_anAccountDialogsButtonsKeepTheirTaps_data() {
        return [
            { tag: "confirm", button: "dialogConfirm", answer: true },
            { tag: "cancel", button: "dialogCancel", answer: undefined },
        ]
    }

    function test_anAccountDialogsButtonsKeepTheirTaps(data) {
        accountDialog = null
        OverlayDialogs.open("dialogTaps", accountComponent, { entryDuration: 0 })
        tryVerify(() => accountDialog !== null)
        const button = findChild(accountDialog, data.button)
        verify(button !== null)
        waitForRendering(button)
        mouseClick(button)
        compare(answers, [data.answer])
        compare(rowClicks, 0, "the row beneath heard the click")
        compare(rowTaps, 0, "the row beneath heard the tap")
    }

    function test_aBackupRowKeepsItsTap() {
        remote.visible = true
        const row = findChild(remote, "backupRow")
        verify(row !== null)
        waitForRendering(row)
        mouseClick(row, 40, row.height / 2)
        compare(chosen, ["/varnette/a.json"])
        compare(rowClicks, 0, "the row beneath heard the click")
        compare(rowTaps, 0, "the row beneath heard the tap")
    }
}
