import QtQuick
import Varnette

// The quality button of the desktop bars: the stream's quality badge, and above it a menu of
// the stream's qualities. `select` takes the chosen option's id (undefined for an option
// without one); the chosen quality shows on the face at once, before the stream reloads.
Item {
    id: root

    // The qualities (id, label and selected) as Player.qualityOptions gives them.
    property var options: []
    property var select: null
    readonly property alias popover: button.popover
    readonly property alias face: button
    readonly property alias label: model.label

    enabled: model.hasOptions
    implicitWidth: model.wide ? 44 : 30
    implicitHeight: 30

    DesktopQualityAttachController {
        id: model
        options: root.options
    }

    function handleSelected(id) {
        model.pick(id)
        if (typeof root.select === "function")
            root.select(id)
    }

    Component {
        id: badge
        PlayerQualityBadge {
            label: model.label
        }
    }

    // Quality rows carry no icon.
    Component {
        id: noIcon
        Item {}
    }

    CommonAttachButton {
        id: button
        anchors.fill: parent
        icon: badge
        iconSize: 20
        tooltip: "音质"
        popoverComponent: CommonAttachPanel {
            readonly property int rows: model.menuItems.length
            panelWidth: 142
            bodyHeight: rows * 44 + Math.max(0, rows - 1)
            totalHeight: bodyHeight + 12
            contentComponent: CommonAttachMenu {
                width: 142
                // An empty component in the icon's place keeps no room for one.
                items: model.menuItems.map(item => ({ value: item.value, label: item.label,
                                                      selected: item.selected, icon: noIcon }))
                action: id => root.handleSelected(id)
            }
        }
    }
}
