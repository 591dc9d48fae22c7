import QtQuick
import QtQuick.Layouts
import Varnette

// One hit: cover, title with its type, author and date, counts; a heart and a queue menu. The
// texts take what the cover and the buttons leave: a long title wraps to two lines and ends in
// an ellipsis, and the buttons keep their place whatever the title.
Rectangle {
    id: root

    required property int index
    required property string title
    required property string author
    required property string coverUrl
    required property string durationText
    required property string playCountText
    required property string danmakuCountText
    required property string publishTimeText
    required property string typeName
    required property bool isLiked
    property var bridge
    property string keyword: ""

    objectName: "searchResultRow"
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    implicitHeight: 100
    radius: 12
    color: rowHover.hovered ? ComponentRules.withOpacity(Theme.scheme.onSurface, 0.05)
                            : "transparent"

    HoverHandler { id: rowHover }
    TapHandler { onTapped: root.bridge.playAt(root.index) }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 6
        spacing: 14

        Item {
            Layout.preferredWidth: 82
            Layout.preferredHeight: 82
            TintedCoverImage {
                objectName: "resultCover"
                anchors.fill: parent
                address: root.coverUrl
                cornerRadius: 10
                fallbackIcon: "music_video"
            }
            Rectangle {
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 6
                width: 22
                height: 22
                radius: 11
                color: ComponentRules.withOpacity("black", 0.5)
                AppIcon {
                    anchors.centerIn: parent
                    name: "play_arrow"
                    size: 16
                    color: "white"
                }
            }
        }

        // A plain column, placed by hand inside: a layout sized the title's height before its
        // width (one clipped line), or kept the two lines of a title it had once wrapped.
        Column {
            id: texts
            objectName: "resultTexts"
            Layout.fillWidth: true
            // Only the space left over: the title's one-line width must not widen the column.
            Layout.preferredWidth: 0
            Layout.minimumWidth: 0
            Layout.alignment: Qt.AlignVCenter
            spacing: 5

            Item {
                id: titleRow
                width: texts.width
                // By its lines: the text's own height can stay at two once it has wrapped.
                height: Math.max(Math.max(1, titleText.lineCount) * Math.ceil(titleMetrics.height),
                                 typePill.visible ? typePill.y + typePill.height : 0)
                FontMetrics {
                    id: titleMetrics
                    font: titleText.font
                }
                // The type pill follows the title; a long title wraps before it.
                // The whole width that the pill leaves, never the text's own width: a width
                // that follows the text's laid-out size can settle on a second, empty line.
                HighlightText {
                    id: titleText
                    objectName: "resultTitle"
                    width: Math.max(0, titleRow.width - (typePill.visible ? typePill.width + 8 : 0))
                    sourceText: root.title
                    query: root.keyword
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: Theme.text.bodyLarge.fontSize
                    font.weight: 600
                }
                Rectangle {
                    id: typePill
                    objectName: "resultType"
                    visible: root.typeName.length > 0
                    x: Math.min(titleText.contentWidth, titleText.width) + 8
                    y: 2
                    width: tag.implicitWidth + 14
                    height: tag.implicitHeight + 4
                    radius: height / 2
                    color: Theme.scheme.secondaryContainer
                    Text {
                        id: tag
                        anchors.centerIn: parent
                        text: root.typeName
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.labelSmall.fontSize
                        color: Theme.scheme.onSecondaryContainer
                    }
                }
            }
            Text {
                objectName: "resultAuthor"
                width: texts.width
                text: root.author + " · " + root.publishTimeText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodyMedium.fontSize
                color: Theme.scheme.onSurfaceVariant
            }
            Text {
                width: texts.width
                text: "播放 " + root.playCountText + "  ·  弹幕 " + root.danmakuCountText
                      + "  ·  " + root.durationText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodySmall.fontSize
                color: Theme.scheme.onSurfaceVariant
            }
        }

        ColumnLayout {
            Layout.preferredWidth: 40
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            // Filled on a highlighted ground while page 1 of the video is liked.
            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 20
                color: root.isLiked ? Theme.scheme.primaryContainer : "transparent"
                BarIconButton {
                    objectName: "likeButton"
                    anchors.centerIn: parent
                    icon: root.isLiked ? "favorite" : "favorite_border"
                    selected: root.isLiked
                    tooltip: "我喜欢"
                    action: () => root.bridge.toggleLikeAt(root.index)
                }
            }
            CommonAttachButton {
                objectName: "queueMenuButton"
                implicitWidth: 40
                implicitHeight: 40
                icon: "more_vert"
                tooltip: "队列操作"
                popoverComponent: CommonAttachPanel {
                    panelWidth: 150
                    bodyHeight: 2 * 44 + 1
                    totalHeight: bodyHeight + 12
                    contentComponent: CommonAttachMenu {
                        width: 150
                        items: root.bridge.queueMenuItems()
                        action: value => {
                            if (value === "playNext")
                                root.bridge.playNextAt(root.index)
                            else
                                root.bridge.enqueueAt(root.index)
                        }
                    }
                }
            }
        }
    }
}
