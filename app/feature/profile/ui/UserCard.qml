import QtQuick
import Varnette

// The account card of the profile page: avatar, name and mid (or the sign-in hint), and the
// sign-out button or a chevron. Signed out, a tap opens the sign-in page.
Rectangle {
    id: root

    required property var profile
    property var onSignOut: null

    objectName: "userCard"
    implicitHeight: 76
    radius: 20
    // Signed out the whole card is the way to the sign-in page.
    activeFocusOnTab: !profile.signedIn
    Accessible.role: profile.signedIn ? Accessible.Grouping : Accessible.Button
    Accessible.name: profile.accountName
    Accessible.focusable: !profile.signedIn
    Accessible.onPressAction: if (!profile.signedIn) AppRouter.push("/auth")
    Keys.onSpacePressed: if (!profile.signedIn) AppRouter.push("/auth")
    Keys.onReturnPressed: if (!profile.signedIn) AppRouter.push("/auth")
    Keys.onEnterPressed: if (!profile.signedIn) AppRouter.push("/auth")
    FocusRing { cornerRadius: root.radius }
    color: hover.hovered && !profile.signedIn ? Theme.scheme.surfaceContainerHigh
                                              : Theme.scheme.surfaceContainerLow

    Row {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 10
        spacing: 12

        Item {
            width: 48
            height: 48
            anchors.verticalCenter: parent.verticalCenter
            CommonCachedAvatar {
                anchors.fill: parent
                visible: root.profile.signedIn && root.profile.faceUrl !== ""
                radius: 24
                address: root.profile.faceUrl
                // Loading or failed, the same tinted disc as without a face.
                backgroundColor: ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
                fallbackIcon: "person"
                fallbackIconSize: 24
                fallbackIconColor: Theme.scheme.primary
            }
            Rectangle {
                anchors.fill: parent
                radius: 24
                visible: !root.profile.signedIn || root.profile.faceUrl === ""
                color: ComponentRules.withOpacity(Theme.scheme.primary, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: "person"
                    size: 24
                    color: Theme.scheme.primary
                }
            }
        }
        Column {
            width: parent.width - 48 - 40 - 2 * parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                objectName: "accountName"
                width: parent.width
                text: root.profile.accountName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.titleMedium.fontSize
                font.weight: 700
                color: Theme.scheme.onSurface
            }
            Text {
                objectName: "accountDetail"
                width: parent.width
                text: root.profile.accountDetail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodySmall.fontSize
                color: Theme.scheme.onSurfaceVariant
            }
        }
        Item {
            width: 40
            height: 40
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                objectName: "signOutButton"
                activeFocusOnTab: visible
                Accessible.role: Accessible.Button
                Accessible.name: "退出登录"
                Accessible.focusable: visible
                Accessible.onPressAction: if (visible) root.onSignOut()
                Keys.onSpacePressed: if (visible) root.onSignOut()
                Keys.onReturnPressed: if (visible) root.onSignOut()
                Keys.onEnterPressed: if (visible) root.onSignOut()
                FocusRing { cornerRadius: 20 }
                anchors.fill: parent
                visible: root.profile.signedIn
                radius: 20
                color: signOutHover.hovered ? ComponentRules.withOpacity(Theme.scheme.primary, 0.1)
                                            : "transparent"
                AppIcon {
                    anchors.centerIn: parent
                    name: "logout"
                    size: 20
                    color: Theme.scheme.primary
                }
                HoverHandler {
                    id: signOutHover
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: {
                        if (typeof root.onSignOut === "function")
                            root.onSignOut()
                    }
                }
            }
            AppIcon {
                anchors.centerIn: parent
                visible: !root.profile.signedIn
                name: "chevron_right"
                size: 24
                color: Theme.scheme.primary
            }
        }
    }

    HoverHandler {
        id: hover
        enabled: !root.profile.signedIn
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        enabled: !root.profile.signedIn
        onTapped: AppRouter.push("/auth")
    }
}
