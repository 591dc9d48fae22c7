import QtQuick
import Varnette

// An http or https address edited as a scheme choice and the rest of the address. Reports the
// composed address at every change; a new `value` from its owner is split back into both.
SettingTextField {
    id: root

    property string value: ""
    property string labelText: ""
    property string hintText: ""
    property var rules: null // parseAddress and composeAddress
    property string scheme: "https"
    signal changed(string address)

    label: labelText
    hint: hintText
    prefixWidth: schemeBox.width

    function take(address) {
        const parsed = rules.parseAddress(address)
        if (text !== parsed.remainder)
            text = parsed.remainder
        scheme = parsed.scheme
    }
    function notify() {
        root.changed(rules.composeAddress(text, scheme))
    }

    onValueChanged: take(value)
    Component.onCompleted: take(value)
    onEdited: notify()

    prefix: Rectangle {
        id: schemeBox
        width: schemeText.implicitWidth + 30
        height: 32
        y: 6
        radius: 8
        color: schemeHover.hovered && root.enabled ? Qt.alpha(Theme.scheme.primary, 0.1)
                                                   : Theme.scheme.surfaceContainer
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
        }
        TapHandler {
            enabled: root.enabled
            // Two schemes: a tap switches to the other one.
            onTapped: {
                root.scheme = root.scheme === "https" ? "http" : "https"
                root.notify()
            }
        }
    }
}
