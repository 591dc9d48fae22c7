import QtQuick
import Varnette

// The desktop player page, above the whole shell. A placeholder until the real screen is built; it
// shows the item it was opened with. It reports itself to the player navigation, which opens
// no second player page while this one is on screen.
PlaceholderPage {
    required property var route
    // The PlayableItem to show first, or null for the current playback.
    readonly property var initialItem: RouteExtras.playableItem(route.extra)

    objectName: "DesktopPlayerPage"
    title: "播放页"
    details: [initialItem ? initialItem.title : "当前播放"]

    Component.onCompleted: Navigation.markPlayerPageVisible()
    Component.onDestruction: Navigation.markPlayerPageHidden()
}
