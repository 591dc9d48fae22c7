import QtQuick
import Varnette

// What a screen shows in place of the favourites, the queue or recent playback while the
// local store is still opening them (`LocalStore.opening`): the ring and "加载中…".
Column {
    id: root

    visible: LocalStore.opening
    spacing: 10

    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    BusyRing {
        anchors.horizontalCenter: parent.horizontalCenter
        size: 28
    }
    Text {
        id: label
        anchors.horizontalCenter: parent.horizontalCenter
        text: "加载中…"
        textFormat: Text.PlainText
        font: Theme.text.bodyMedium.font
        color: Theme.scheme.onSurfaceVariant
    }
}
