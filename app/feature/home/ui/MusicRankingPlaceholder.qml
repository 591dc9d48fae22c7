import QtQuick
import QtQuick.Layouts
import Varnette

// The ranking while it loads: three columns of three still placeholder tiles.
Item {
    id: root

    readonly property color tone: ComponentRules.withOpacity(Theme.scheme.onSurface, 0.08)

    objectName: "rankingLoading"
    implicitHeight: 202

    RowLayout {
        anchors.fill: parent
        spacing: 30
        Repeater {
            model: 3
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: 14
                Repeater {
                    model: 3
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 54
                        spacing: 8
                        Rectangle { width: 50; height: 50; radius: 8; color: root.tone }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            Rectangle { Layout.fillWidth: true; height: 12; radius: 6; color: root.tone }
                            Rectangle { width: 40; height: 12; radius: 6; color: root.tone }
                            Rectangle { Layout.fillWidth: true; Layout.rightMargin: 30; height: 10; radius: 5; color: root.tone }
                        }
                        Rectangle { width: 38; height: 38; radius: 19; color: root.tone }
                    }
                }
            }
        }
    }
}
