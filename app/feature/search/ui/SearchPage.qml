import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Varnette

// The search page: in the narrow layout its own field, history and suggestions; on the desktop
// only the results (the top bar carries the field). What shows is decided by the bridge.
Rectangle {
    id: page

    required property var route
    // Where the back button leads.
    readonly property string from: route.queryParameters.from ?? "/home"

    objectName: "SearchPage"
    Accessible.role: Accessible.Pane
    Accessible.name: "搜索"
    color: Theme.scheme.surface

    SearchPageBridge {
        id: search
        windowWidth: page.Window.width
        onScrollToTop: scrollBack.restart()
    }

    NumberAnimation {
        id: scrollBack
        target: list
        property: "contentY"
        to: list.originY
        duration: 250
        easing.type: Easing.OutCubic
        onFinished: list.keepTopInView()
    }

    // Header row of the narrow layout: back, and the pill-shaped field.
    RowLayout {
        id: header
        visible: search.narrow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        height: search.narrow ? 40 : 0
        spacing: 8

        BarIconButton {
            icon: "arrow_back"
            accessibleName: "返回"
            action: () => AppRouter.go(page.from)
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            radius: 20
            color: ComponentRules.searchBarColor(Theme.scheme)
            border.color: field.activeFocus ? Theme.scheme.primary : Theme.scheme.outlineVariant

            AppIcon {
                id: magnifier
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 18
                color: Theme.scheme.onSurfaceVariant
            }
            TextInput {
                id: field
                objectName: "searchField"
                Accessible.role: Accessible.EditableText
                Accessible.name: "搜索音乐"
                activeFocusOnTab: enabled
                anchors.left: magnifier.right
                anchors.right: clearButton.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.bodyLarge.fontSize
                color: Theme.scheme.onSurface
                selectByMouse: true
                // Only the narrow layout's field takes keys: on the desktop it is hidden, and
                // keys it held would rewrite the query that the top bar shows.
                enabled: search.narrow
                onTextEdited: search.updateQuery(text)
                onAccepted: search.submit()
                Component.onCompleted: if (search.narrow) forceActiveFocus()

                Text {
                    anchors.fill: parent
                    visible: field.text.length === 0
                    text: "搜索歌曲、歌手或视频"
                    textFormat: Text.PlainText
                    font: field.font
                    color: Theme.scheme.onSurfaceVariant
                }
            }
            BarIconButton {
                id: clearButton
                objectName: "clearQueryButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: search.query.length > 0
                width: visible ? implicitWidth : 0
                icon: "close"
                iconSize: 18
                accessibleName: "清空"
                action: () => { field.text = ""; search.clearQuery() }
            }
        }
    }

    // A chip, a suggestion or the top bar may change the query: the field follows it.
    Connections {
        target: search
        function onQueryChanged() {
            if (field.text !== search.query) {
                field.text = search.query
                field.cursorPosition = field.text.length
            }
        }
    }

    ListView {
        id: list
        objectName: "searchResults"
        Accessible.role: Accessible.List
        Accessible.name: "搜索结果"
        anchors.top: header.visible ? header.bottom : parent.top
        anchors.topMargin: search.narrow ? 8 : 20
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        clip: true
        spacing: 4
        model: search.resultSection === "results" ? search.results : null
        boundsBehavior: Flickable.StopAtBounds

        // The header shrinks when the history or the hint above the results goes, which
        // leaves the view above its new top: an empty band where the header was. It goes back
        // to the top unless the user is moving it.
        function keepTopInView() {
            if (!dragging && !flicking && !scrollBack.running && contentY < originY)
                contentY = originY
        }
        onOriginYChanged: keepTopInView()

        // Paging: near the end, ask; the controller ignores a repeat while a page loads.
        onContentYChanged: {
            if (count > 0 && contentHeight - (contentY - originY) - height <= 200)
                search.loadNextPage()
        }

        header: ColumnLayout {
            id: listHeader
            width: list.width
            // As tall as what it shows now, bound to its parts rather than read from the
            // layout: the layout learns of a part that went only at its next polish, after the
            // rows that replace the loading view are laid out, so they would show below its
            // band for a frame and then jump up under the pointer.
            height: {
                const shown = [history, heading, stateView].filter(part => part.visible)
                return shown.reduce((sum, part) => sum + part.implicitHeight
                                    + part.Layout.topMargin, 0)
                       + listHeader.spacing * Math.max(0, shown.length - 1)
            }
            spacing: 12

            SearchHistoryBlock {
                id: history
                Layout.fillWidth: true
                visible: search.showingHistory
                keywords: search.recentKeywords
                onCleared: search.clearHistory()
                onChosen: keyword => search.submit(keyword)
            }

            RowLayout {
                id: heading
                objectName: "resultsHeading"
                visible: search.showingResults
                Layout.fillWidth: true
                spacing: 8
                Text {
                    text: "搜索结果"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.titleMedium.fontSize
                    font.weight: 600
                    color: Theme.scheme.onSurface
                }
                CommonAttachButton {
                    id: sortButton
                    objectName: "sortButton"
                    implicitWidth: sortFace.implicitWidth + 20
                    implicitHeight: 32
                    tooltip: "切换排序"
                    popoverComponent: CommonAttachPanel {
                        panelWidth: 150
                        bodyHeight: 4 * 44 + 3
                        totalHeight: bodyHeight + 12
                        contentComponent: CommonAttachMenu {
                            width: 150
                            items: search.sortMenuItems()
                            action: value => search.changeSort(value)
                        }
                    }
                    Row {
                        id: sortFace
                        anchors.centerIn: parent
                        spacing: 4
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "sort"
                            size: 18
                            color: Theme.scheme.primary
                        }
                        Text {
                            id: sortLabel
                            anchors.verticalCenter: parent.verticalCenter
                            text: search.sortLabel
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.text.bodyMedium.fontSize
                            color: Theme.scheme.primary
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "resultCount"
                    text: search.results.count + " 条"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.text.bodyMedium.fontSize
                    color: Theme.scheme.onSurfaceVariant
                }
            }

            SearchStateView {
                id: stateView
                Layout.fillWidth: true
                Layout.topMargin: 48
                visible: search.resultSection !== "results"
                section: search.resultSection
                keyword: search.keyword
                errorMessage: search.errorMessage
            }
        }

        delegate: SearchResultRow {
            width: list.width
            bridge: search
            keyword: search.keyword.trim()
        }

        footer: Column {
            width: list.width
            SearchResultFooter {
                width: parent.width
                visible: search.resultSection === "results"
                kind: search.footer
                onRetry: search.loadNextPage()
            }
            BottomPageSpacer { type: "overlay" }
        }
    }

    // Suggestions of the narrow layout, over the history and results.
    Rectangle {
        objectName: "suggestionOverlay"
        visible: search.showingSuggestions
        anchors.top: list.top
        anchors.topMargin: -8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: Theme.scheme.surface

        Column {
            id: suggestionColumn
            anchors.fill: parent
            anchors.margins: 16

            Row {
                visible: search.isLoadingSuggestions && search.suggestions.length === 0
                spacing: 10
                height: 40
                BusyRing { anchors.verticalCenter: parent.verticalCenter; size: 18 }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "正在获取联想词"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    color: Theme.scheme.onSurfaceVariant
                }
            }
            Repeater {
                model: search.suggestions
                Rectangle {
                    id: suggestion
                    required property string modelData
                    required property int index
                    objectName: "suggestionRow"
                    // Not the parent's: a row the Repeater lets go has none.
                    width: suggestionColumn.width
                    height: 46
                    color: suggestionHover.hovered
                           ? ComponentRules.withOpacity(Theme.scheme.onSurface, 0.05) : "transparent"
                    HoverHandler { id: suggestionHover }
                    TapHandler { onTapped: search.submit(suggestion.modelData) }
                    Rectangle {
                        visible: suggestion.index > 0
                        width: parent.width
                        height: 1
                        color: Theme.scheme.outlineVariant
                    }
                    HighlightText {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 8
                        elide: Text.ElideRight
                        sourceText: suggestion.modelData
                        query: search.query.trim()
                        font.pixelSize: Theme.text.bodyLarge.fontSize
                    }
                }
            }
        }
    }
}
