import QtQuick
import QtQuick.Controls
import Varnette

// The screen of a location without a route: says so, shows the location, leads back home.
Rectangle {
    id: page

    required property var route

    objectName: "RouteErrorPage"
    Accessible.role: Accessible.Pane
    Accessible.name: "页面不存在"
    color: Theme.data.pageBackground

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "页面不存在"
            textFormat: Text.PlainText
            font: Theme.text.headlineSmall.font
            color: Theme.scheme.onSurface
        }

        Label {
            objectName: "missingLocation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            text: page.route.location
            textFormat: Text.PlainText
            font: Theme.text.bodyMedium.font
            color: Theme.scheme.onSurfaceVariant
        }

        Button {
            objectName: "goHomeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "返回首页"
            onClicked: AppRouter.go("/home")
        }
    }
}
