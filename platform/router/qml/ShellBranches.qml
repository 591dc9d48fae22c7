import QtQuick

// The tab shell's content: one stack per branch, each kept while another branch shows. The
// shell component places it where its current page belongs.
Item {
    id: branches

    required property Item routerView

    Repeater {
        model: branches.routerView.router.branchCount

        PageStack {
            required property int index

            anchors.fill: parent
            visible: index === branches.routerView.router.currentBranch
            routerView: branches.routerView
            pages: branches.routerView.router.branchPages[index]
        }
    }
}
