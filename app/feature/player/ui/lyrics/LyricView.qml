import QtQuick
import Varnette

// The time-synced lyric view over a LyricViewController: the lines centred, the current one
// bold and swept by the highlight colour, lines fading towards the top and bottom edges. It
// scrolls the current line to the middle unless the user is dragging; a drag selects the line
// under the middle, a tap reports the line.
ListView {
    id: root

    property var controller: null
    property color lineColor: Theme.scheme.onSurface
    // Light grey before the sweep; on a light page a grey that still reads.
    property color currentColor: Theme.dark ? "#d6d6d6" : "#a9afb4"
    property color highlightColor: Theme.scheme.primary
    property color translationColor: Theme.scheme.onSurfaceVariant
    property real lineSize: 20
    property real translationSize: 14
    // Where the fade towards the top and the bottom edge begins, as a share of half the height.
    property real fadeStart: 0.42
    property real fadeEnd: 0.8
    readonly property bool userScrolling: dragging || (flicking && _dragged)
    property bool _dragged: false

    objectName: "lyricView"
    model: controller ? controller.lines : null
    spacing: 20
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    header: Item { width: 1; height: root.height / 2 - 20 }
    footer: Item { width: 1; height: root.height / 2 }

    function centreCurrent(animated) {
        if (!controller || controller.currentIndex < 0 || userScrolling || controller.selectionActive)
            return
        const from = contentY
        positionViewAtIndex(controller.currentIndex, ListView.Center)
        const to = contentY
        if (!animated) {
            scroll.stop()
            return
        }
        contentY = from
        scroll.to = to
        scroll.restart()
    }

    function selectAtMiddle() {
        const row = indexAt(width / 2, contentY + height / 2)
        if (row >= 0)
            controller.selectLine(row, height / 2)
    }

    NumberAnimation {
        id: scroll
        target: root
        property: "contentY"
        duration: 360
        easing.type: Easing.OutCubic
    }

    onDraggingChanged: {
        if (dragging) {
            _dragged = true
            scroll.stop()
        }
    }
    onMovementEnded: _dragged = false
    onContentYChanged: {
        if (userScrolling && controller)
            selectAtMiddle()
    }
    onHeightChanged: centreCurrent(false)
    onCountChanged: centreCurrent(false)

    Connections {
        target: root.controller
        function onCurrentIndexChanged() { root.centreCurrent(true) }
        function onSelectionChanged() {
            if (!root.controller.selectionActive)
                root.centreCurrent(true)
        }
    }

    delegate: Item {
        id: line

        required property int index
        required property string text
        required property string translation
        readonly property bool isCurrent: root.controller !== null && index === root.controller.currentIndex
        // Distance of the line's middle from the view's middle, as a share of half the height.
        readonly property real distance: Math.abs(y - root.contentY + height / 2 - root.height / 2)
                                         / Math.max(1, root.height / 2)

        width: ListView.view.width
        height: column.implicitHeight
        // A row of the list: a screen reader reads it and its press seeks there; Tab passes
        // over the lines.
        Accessible.role: Accessible.ListItem
        Accessible.name: line.translation !== "" ? line.text + " " + line.translation : line.text
        Accessible.onPressAction: root.controller.tapLine(line.index)
        opacity: distance <= root.fadeStart ? 1
                 : Math.max(0.08, 1 - (distance - root.fadeStart) / Math.max(0.01, root.fadeEnd - root.fadeStart))

        Column {
            id: column
            width: parent.width
            spacing: 6

            Item {
                width: parent.width
                height: base.implicitHeight

                Text {
                    id: base
                    width: parent.width
                    text: line.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: root.lineSize
                    font.weight: line.isCurrent ? Font.ExtraBold : Font.Medium
                    color: line.isCurrent ? root.currentColor : Qt.rgba((root.lineColor).r, (root.lineColor).g, (root.lineColor).b, 0.7)
                }
                // The sweep: the same text in the highlight colour, cut at the line's progress.
                Item {
                    id: sweep
                    visible: line.isCurrent
                    x: (base.width - base.contentWidth) / 2
                    width: base.contentWidth * (root.controller ? root.controller.currentLineProgress : 0)
                    height: base.height
                    clip: true
                    Text {
                        x: -sweep.x
                        width: base.width
                        text: line.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font: base.font
                        color: root.highlightColor
                    }
                }
            }
            Text {
                visible: line.translation.length > 0
                width: parent.width
                text: line.translation
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: root.translationSize
                color: Qt.rgba((root.translationColor).r, (root.translationColor).g, (root.translationColor).b, 0.62)
            }
        }

        TapHandler {
            onTapped: root.controller.tapLine(line.index)
        }
    }
}
