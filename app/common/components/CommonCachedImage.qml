import QtQuick
import QtQuick.Window
import Varnette

// A network image loaded through the image cache, decoded at the cache extent of its size.
// A blank address shows the error look and asks for nothing. With a corner radius the cache
// hands the picture over already rounded to this box, so a row draws one plain image, no
// mask layer; the built-in looks round themselves, and a placeholder or error look of the
// caller's own is drawn as given (give it the same radius).
Item {
    id: root

    property var address
    property int fit: Image.PreserveAspectCrop
    property real cornerRadius: 0
    property Component placeholder
    property Component errorComponent
    property var fallbackBackground: undefined
    property Gradient fallbackGradient
    property var fallbackIcon: undefined
    property var fallbackIconColor: undefined
    property var fallbackIconSize: undefined

    // A cropped image is decoded to cover its box, so it is never drawn enlarged.
    readonly property string source: ComponentRules.cachedImageSource(
                                         address, fit === Image.PreserveAspectCrop, width, height,
                                         cornerRadius, Screen.devicePixelRatio)
    // An image that cannot be had comes as no picture: ready, of no size (the provider logs it).
    readonly property bool failed: source === "" || image.status === Image.Error
                                   || (image.status === Image.Ready && image.implicitWidth <= 0)
    readonly property bool loading: !failed && image.status !== Image.Ready
    readonly property alias image: image

    Component {
        id: builtInFallback
        Rectangle {
            radius: root.cornerRadius
            gradient: root.fallbackGradient
            color: root.fallbackBackground !== undefined ? root.fallbackBackground : "#F3F6FB"
            Loader {
                anchors.centerIn: parent
                active: root.fallbackIcon !== undefined && root.fallbackIcon !== null
                sourceComponent: IconAndComponent {
                    icon: root.fallbackIcon
                    size: root.fallbackIconSize !== undefined ? root.fallbackIconSize : 24
                    color: root.fallbackIconColor !== undefined ? root.fallbackIconColor : "#7A8CA5"
                }
            }
        }
    }

    Image {
        id: image
        objectName: "cachedImage"
        anchors.fill: parent
        visible: status === Image.Ready
        source: root.source
        asynchronous: true
        cache: true
        fillMode: root.fit
        sourceSize: ComponentRules.imageDecodeSize(root.width, root.height, Screen.devicePixelRatio)
    }

    Loader {
        objectName: "imageLook"
        anchors.fill: parent
        active: root.loading || root.failed
        sourceComponent: {
            if (root.failed && root.errorComponent)
                return root.errorComponent
            return root.placeholder ? root.placeholder : builtInFallback
        }
    }
}
