import QtQuick
import Varnette

// A bold section title of the comment page.
Text {
    textFormat: Text.PlainText
    font.family: Theme.fontFamily
    font.pixelSize: Theme.text.titleSmall.fontSize
    font.weight: 700
    color: Theme.scheme.onSurface
}
