import QtQuick
import QtQuick.Layouts
import Varnette

// One ranking entry: cover, title, and the tag badge beside the author. One tap target.
Rectangle {
    id: root

    property var item: ({})
    // The item's index in the whole ranking.
    property int rankIndex: -1

    signal tapped(int rankIndex)

    objectName: "rankingTile"
    implicitHeight: 54
    radius: 10
    color: hover.hovered ? ComponentRules.withOpacity(Theme.scheme.onSurface, 0.06) : "transparent"

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: (root.item.title ?? "") + " · " + (root.item.author ?? "")
    Accessible.focusable: true
    Accessible.onPressAction: root.tapped(root.rankIndex)
    Keys.onSpacePressed: root.tapped(root.rankIndex)
    Keys.onReturnPressed: root.tapped(root.rankIndex)
    Keys.onEnterPressed: root.tapped(root.rankIndex)

    FocusRing { cornerRadius: root.radius }
    HoverHandler { id: hover }
    TapHandler { onTapped: root.tapped(root.rankIndex) }

    RowLayout {
        anchors.fill: parent
        anchors.rightMargin: 4
        spacing: 8

        TintedCoverImage {
            Layout.preferredWidth: 50
            Layout.preferredHeight: 50
            address: root.item.coverUrl ?? ""
            cornerRadius: 8
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 10
            Text {
                objectName: "rankingTitle"
                Layout.fillWidth: true
                text: root.item.title ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodyLarge.fontSize
                color: Theme.scheme.onSurface
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    implicitWidth: tag.implicitWidth + 12
                    implicitHeight: tag.implicitHeight + 4
                    radius: height / 2
                    color: ComponentRules.withOpacity(Theme.scheme.primary, 0.1)
                    border.color: ComponentRules.withOpacity(Theme.scheme.primary, 0.35)
                    Text {
                        id: tag
                        anchors.centerIn: parent
                        text: root.item.tagText ?? ""
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.labelSmall.fontSize
                        font.weight: Font.Bold
                        color: Theme.scheme.primary
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: root.item.author ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.bodySmall.fontSize
                    color: Theme.scheme.onSurfaceVariant
                }
            }
        }
    }
}
