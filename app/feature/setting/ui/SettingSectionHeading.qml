import QtQuick
import Varnette

// The small heading above a settings card.
Text {
    leftPadding: 4
    textFormat: Text.PlainText
    font: Theme.text.titleSmall.font
    color: Theme.scheme.primary
}
