import QtQuick
import QtQuick.Controls
import Varnette

// Sign-in by QR code, above the whole shell: the code, a status banner and one main button.
// It starts the login after its first frame and closes itself after a sign-in.
Rectangle {
    id: page

    required property var route

    objectName: "AuthPage"
    Accessible.role: Accessible.Pane
    Accessible.name: "登录"
    color: Theme.data.pageBackground

    AuthPageBridge {
        id: auth
        onFinished: {
            if (AppRouter.canPop)
                AppRouter.pop()
        }
    }

    // The app bar: back and the title.
    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56

        BarIconButton {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow_back"
            tooltip: "返回"
            action: AppRouter.canPop ? () => AppRouter.pop() : null
        }
        Text {
            anchors.centerIn: parent
            text: "扫码登录"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text.titleLarge.fontSize
            font.weight: 600
            color: Theme.scheme.onSurface
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: Math.max(height, column.implicitHeight + 48)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: Math.min(460, page.width - 48)
            x: (page.width - width) / 2
            y: Math.max(24, (parent.height - implicitHeight) / 2)
            spacing: 0

            // The QR area, cross-faded between its three forms.
            Item {
                id: area
                width: parent.width
                height: 320

                Rectangle {
                    objectName: "qrCard"
                    anchors.fill: parent
                    radius: 20
                    color: Theme.scheme.surfaceContainerLow
                    border.color: Theme.scheme.outlineVariant
                    opacity: auth.qrArea === "qr" ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 220 } }

                    Column {
                        anchors.centerIn: parent
                        spacing: 8

                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 240
                            height: 240
                            radius: 12
                            color: "white"

                            Image {
                                id: qrImage
                                objectName: "qrImage"
                                anchors.fill: parent
                                anchors.margins: 6
                                source: auth.qrImageSource
                                fillMode: Image.PreserveAspectFit
                                smooth: false
                                visible: auth.qrImageSource !== ""
                            }
                            Text {
                                anchors.centerIn: parent
                                visible: auth.qrImageSource === ""
                                text: "二维码生成失败"
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                color: "#5f5f5f"
                            }
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 8
                            AccountButton {
                                kind: "text"
                                text: "保存"
                                action: () => auth.saveQrCode()
                            }
                            AccountButton {
                                kind: "text"
                                text: "其他App打开"
                                action: () => auth.openInSiteApp()
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "qrLoading"
                    anchors.fill: parent
                    radius: 20
                    color: Theme.scheme.surfaceContainerLow
                    opacity: auth.qrArea === "loading" ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 220 } }
                    BusyRing {
                        anchors.centerIn: parent
                        size: 36
                    }
                }

                Rectangle {
                    objectName: "qrPlaceholder"
                    anchors.fill: parent
                    radius: 20
                    color: Theme.scheme.surfaceContainerLow
                    opacity: auth.qrArea === "placeholder" ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 220 } }
                    Column {
                        anchors.centerIn: parent
                        spacing: 12
                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "qr_code"
                            size: 64
                            color: Theme.scheme.primary
                        }
                        Text {
                            text: "正在准备登录二维码"
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.text.bodyMedium.fontSize
                            color: Theme.scheme.onSurfaceVariant
                        }
                    }
                }
            }

            Item { width: 1; height: 16 }

            // The status banner.
            Text {
                objectName: "statusBanner"
                width: parent.width
                leftPadding: 16
                rightPadding: 16
                topPadding: 14
                bottomPadding: 14
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: auth.bannerText
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodyLarge.fontSize
                font.weight: 600
                color: Theme.scheme[auth.bannerColorRole] ?? Theme.scheme.onSurface
            }

            Item { width: 1; height: 12 }

            AccountButton {
                objectName: "mainButton"
                width: parent.width
                height: 48
                text: auth.buttonText
                enabled: auth.buttonEnabled
                busy: auth.status === "loading"
                action: () => auth.pressMain()
            }
        }
    }
}
