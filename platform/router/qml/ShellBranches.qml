import QtQuick

// The tab shell's content: one stack per branch, each kept while another branch shows. The
// shell component places it where its current page belongs.
Item {
    id: branches

    required property Item routerView

    Repeater {
        // The router can go first at quit, while the window still stands.
        model: branches.routerView.router ? branches.routerView.router.branchCount : 0

        PageStack {
            required property int index

            anchors.fill: parent
            visible: branches.routerView.router !== null
                     && index === branches.routerView.router.currentBranch
            routerView: branches.routerView
            pages: branches.routerView.router ? branches.routerView.router.branchPages[index] : []
        }
    }
}
