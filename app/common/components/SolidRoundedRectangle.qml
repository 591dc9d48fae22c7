import QtQuick

// A rounded rectangle of one colour that stays cheap to draw over a large area. Qt Quick
// draws an antialiased rounded rectangle blended over the whole of it; an opaque one is drawn
// here as two plain rectangles, drawn without blending, and four small discs for its
// corners, which looks the same. A colour that is not opaque, or a border, draws as one
// rounded rectangle.
Item {
    id: root

    property color color: "white"
    property real radius: 0
    property real borderWidth: 0
    property color borderColor: "black"

    readonly property bool solid: radius > 0 && color.a >= 1 && borderWidth <= 0

    Rectangle {
        anchors.fill: parent
        visible: !root.solid
        radius: root.radius
        color: root.color
        border.width: root.borderWidth
        border.color: root.borderColor
    }
    // Two plain opaque pieces in a cross, and a disc in each corner.
    Rectangle {
        visible: root.solid
        y: root.radius
        width: root.width
        height: root.height - 2 * root.radius
        color: root.color
    }
    Rectangle {
        visible: root.solid
        x: root.radius
        width: root.width - 2 * root.radius
        height: root.height
        color: root.color
    }
    Repeater {
        model: root.solid ? 4 : 0
        Rectangle {
            required property int index
            x: index % 2 === 1 ? root.width - width : 0
            y: index >= 2 ? root.height - height : 0
            width: 2 * root.radius
            height: 2 * root.radius
            radius: root.radius
            color: root.color
        }
    }
}
