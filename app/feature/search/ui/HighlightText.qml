import QtQuick
import Varnette

// A text with every occurrence of `query` marked in `highlightColor`. The styled text comes
// from C++, built from escaped runs: nothing of the outside text is read as markup.
Text {
    id: root

    property string sourceText: ""
    property string query: ""
    property color highlightColor: Theme.scheme.primary

    text: HighlightRuns.styledText(sourceText, query, highlightColor)
    textFormat: Text.StyledText
    font.family: Theme.fontFamily
    color: Theme.scheme.onSurface
}
