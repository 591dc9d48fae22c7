import QtQuick
import Varnette

// Sign-in, above the whole shell. A placeholder until the real screen is built.
PlaceholderPage {
    required property var route

    objectName: "AuthPage"
    title: "登录"
}
