import QtQuick
import QtQuick.Controls
import Varnette

// An http or https address edited as a scheme drop-down and the rest of the address. Reports
// the composed address at every change; a new `value` from its owner is split back into both.
// The owner's echo of what the field itself reported leaves the text as the user typed it.
SettingTextField {
    id: root

    property string value: ""
    property string labelText: ""
    property string hintText: ""
    property var rules: null // parseAddress and composeAddress
    property string scheme: "https"
    // The address the field last reported; the owner passing it back is no new value.
    property string reported: ""
    readonly property alias schemeMenu: menu
    signal changed(string address)

    label: labelText
    hint: hintText
    prefixWidth: schemeBox.width

    // Splits an address from the owner into the two parts.
    function take(address) {
        const parsed = rules.parseAddress(address)
        if (text !== parsed.remainder)
            text = parsed.remainder
        scheme = parsed.scheme
        reported = address
    }
    function notify() {
        reported = rules.composeAddress(text, scheme)
        root.changed(reported)
    }
    function choose(chosen) {
        if (!root.enabled || (chosen !== "https" && chosen !== "http"))
            return
        menu.close()
        scheme = chosen
        notify()
    }

    onValueChanged: {
        if (value !== reported)
            take(value)
    }
    Component.onCompleted: take(value)
    onEdited: notify()

    prefix: Rectangle {
        id: schemeBox
        objectName: "schemeDropdown"
        activeFocusOnTab: root.enabled
        Accessible.role: Accessible.ComboBox
        Accessible.name: "协议 " + root.scheme + "://"
        Accessible.focusable: root.enabled
        Accessible.onPressAction: if (root.enabled) menu.open()
        Keys.onSpacePressed: if (root.enabled) menu.open()
        Keys.onReturnPressed: if (root.enabled) menu.open()
        Keys.onEnterPressed: if (root.enabled) menu.open()
        FocusRing { cornerRadius: 8 }
        width: schemeText.implicitWidth + 30
        height: 32
        y: 6
        radius: 8
        color: (schemeHover.hovered || menu.visible) && root.enabled
               ? Qt.alpha(Theme.scheme.primary, 0.1) : Theme.scheme.surfaceContainer
        Text {
            id: schemeText
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.scheme + "://"
            textFormat: Text.PlainText
            font: Theme.text.bodyMedium.font
            color: Theme.scheme.onSurfaceVariant
        }
        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow_drop_down"
            size: 18
            color: Theme.scheme.onSurfaceVariant
        }
        HoverHandler {
            id: schemeHover
            cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
        TapHandler {
            enabled: root.enabled
            onTapped: menu.open()
        }

        Popup {
            id: menu
            y: schemeBox.height + 4
            width: 132
            padding: 0
            topPadding: 4
            bottomPadding: 4
            background: Rectangle {
                radius: 10
                color: Theme.scheme.surfaceContainerHigh
                border.width: 1
                border.color: Theme.scheme.outlineVariant
            }
            contentItem: Column {
                Repeater {
                    model: [{ value: "https", label: "https://" }, { value: "http", label: "http://" }]
                    Rectangle {
                        id: option
                        required property var modelData
                        readonly property bool chosen: root.scheme === modelData.value
                        objectName: "schemeOption_" + modelData.value
                        activeFocusOnTab: true
                        Accessible.role: Accessible.MenuItem
                        Accessible.name: option.modelData.label
                        Accessible.focusable: true
                        Accessible.onPressAction: root.choose(option.modelData.value)
                        Keys.onSpacePressed: root.choose(option.modelData.value)
                        Keys.onReturnPressed: root.choose(option.modelData.value)
                        Keys.onEnterPressed: root.choose(option.modelData.value)
                        width: menu.width
                        height: 40
                        color: ComponentRules.menuRowBackground(Theme.scheme, optionHover.hovered)
                        Text {
                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            text: option.modelData.label
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.text.bodyMedium.fontSize
                            font.weight: option.chosen ? 600 : Theme.text.bodyMedium.fontWeight
                            color: ComponentRules.menuRowColor(Theme.scheme, option.chosen)
                        }
                        HoverHandler {
                            id: optionHover
                            cursorShape: Qt.PointingHandCursor
                        }
                        TapHandler {
                            onTapped: root.choose(option.modelData.value)
                        }
                    }
                }
            }
        }
    }
}
