import QtQuick
import QtQuick.Controls
import Varnette

// Stands in for a screen still to be built: its title and what it took from its route.
Rectangle {
    id: page

    property string title
    // Plain-text lines of what the page was given.
    property var details: []

    color: Theme.data.pageBackground

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 8

        Label {
            objectName: "pageTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.title
            textFormat: Text.PlainText
            font: Theme.text.headlineSmall.font
            color: Theme.scheme.onSurface
        }

        Repeater {
            model: page.details

            Label {
                required property string modelData

                width: column.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: modelData
                textFormat: Text.PlainText
                font: Theme.text.bodyMedium.font
                color: Theme.scheme.onSurfaceVariant
            }
        }
    }
}
