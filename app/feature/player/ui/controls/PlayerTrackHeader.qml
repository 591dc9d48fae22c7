import QtQuick
import QtQuick.Layouts
import Varnette

// Title (two lines at most) over the subtitle, and the liked button on the right.
RowLayout {
    id: root

    property string title: ""
    property string subtitle: ""
    property bool likeEnabled: false
    property bool liked: false
    property var like: null

    spacing: 12
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        Text {
            objectName: "trackTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.scheme.onSurface
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.titleLarge.fontSize
            font.weight: 700
        }
        Text {
            objectName: "trackSubtitle"
            Layout.fillWidth: true
            text: root.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            opacity: 0.62
            color: Theme.scheme.onSurface
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.bodyMedium.fontSize
        }
    }
    FavoriteLikeIconButton {
        objectName: "likeButton"
        Layout.preferredWidth: 40
        Layout.preferredHeight: 40
        isLiked: root.liked
        likeEnabled: root.likeEnabled
        action: root.like
    }
}
