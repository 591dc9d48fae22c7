import QtQuick
import Varnette

// An icon slot: a ligature name (text), a glyph code point (number) or a Component. A
// component's root gets `size` and `color` when it has such properties.
Item {
    id: root

    property var icon
    property real size: 24
    property color color: Theme.scheme.onSurface

    readonly property int kind: ComponentRules.iconKind(icon)

    implicitWidth: kind === ComponentRules.ComponentIcon && loader.item ? loader.item.implicitWidth : size
    implicitHeight: kind === ComponentRules.ComponentIcon && loader.item ? loader.item.implicitHeight : size

    AppIcon {
        anchors.centerIn: parent
        visible: root.kind === ComponentRules.NameIcon || root.kind === ComponentRules.GlyphIcon
        name: root.kind === ComponentRules.NameIcon ? root.icon : ""
        glyph: root.kind === ComponentRules.GlyphIcon ? root.icon : 0
        size: root.size
        color: root.color
    }

    Loader {
        id: loader
        anchors.centerIn: parent
        active: root.kind === ComponentRules.ComponentIcon
        sourceComponent: active ? root.icon : null
        onLoaded: {
            if (item.hasOwnProperty("size"))
                item.size = Qt.binding(() => root.size)
            if (item.hasOwnProperty("color"))
                item.color = Qt.binding(() => root.color)
        }
    }
}
