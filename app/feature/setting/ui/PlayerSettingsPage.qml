import QtQuick
import Varnette

// Player settings (not a player page). A placeholder until the real screen is built.
PlaceholderPage {
    required property var route

    objectName: "PlayerSettingsPage"
    title: "播放"
}
