import QtQuick
import QtQuick.Controls
import QtTest

// The machine's fonts must render Chinese glyphs; a missing font renders boxes of one width.
TestCase {
    id: testCase
    name: "ChineseText"
    width: 320
    height: 80
    when: windowShown

    Label {
        id: label
        text: "正在播放：经典绿"
        font.family: "Noto Sans CJK SC"
        font.pixelSize: 24
        textFormat: Text.PlainText
    }

    function test_glyphsHaveWidth() {
        verify(label.implicitWidth > 24 * 6, "implicit width " + label.implicitWidth)
        compare(label.font.family, "Noto Sans CJK SC")
    }
}
