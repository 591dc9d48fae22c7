import QtQuick
import Varnette

// A round cached image: `size`, else twice `radius`.
CommonCachedImage {
    id: root

    property var radius: undefined
    property var size: undefined
    property var backgroundColor: undefined

    readonly property real side: size !== undefined ? size : 2 * (radius !== undefined ? radius : 0)

    width: side
    height: side
    cornerRadius: side / 2
    fit: Image.PreserveAspectCrop
    fallbackBackground: backgroundColor
}
