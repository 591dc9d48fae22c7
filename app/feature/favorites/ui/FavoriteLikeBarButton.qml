import QtQuick
import Varnette

// The bars' heart: filled in the liked red while liked, else outlined. Without an `action`
// it is disabled. While the favourites are still opening it is faded and says so; a tap then
// waits for them.
BarIconButton {
    id: root

    property bool isLiked: false

    implicitWidth: 30
    implicitHeight: 30
    iconSize: 20
    icon: isLiked ? "favorite" : "favorite_border"
    tooltip: LocalStore.opening ? "加载中…" : "我喜欢"
    opacity: LocalStore.opening ? 0.5 : 1
    selected: isLiked
    // The same red as the pages' heart (FavoriteLikeIconButton).
    selectedColor: "#F33939"
}
