import QtQuick
import Varnette

// The bars' heart: filled in the liked red while liked, else outlined. Without an `action`
// it is disabled.
BarIconButton {
    id: root

    property bool isLiked: false

    implicitWidth: 30
    implicitHeight: 30
    iconSize: 20
    icon: isLiked ? "favorite" : "favorite_border"
    tooltip: "我喜欢"
    selected: isLiked
    // The same red as the pages' heart (FavoriteLikeIconButton).
    selectedColor: "#F33939"
}
