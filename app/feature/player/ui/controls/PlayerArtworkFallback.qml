import QtQuick
import Varnette

// The cover's stand-in: a diagonal gradient of the primary colours with a white music note.
Rectangle {
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0.0; color: Theme.scheme.primary }
        GradientStop { position: 1.0; color: Theme.scheme.primaryContainer }
    }
    AppIcon {
        anchors.centerIn: parent
        name: "music_note"
        size: 84
        color: "white"
    }
}
