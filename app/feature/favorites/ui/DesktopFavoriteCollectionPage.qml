import QtQuick
import Varnette

// One favourites collection ("liked" is the liked list). A placeholder until the real screen is
// built; it shows the collection id of its path.
PlaceholderPage {
    required property var route
    readonly property string collectionId: route.pathParameters.collectionId

    objectName: "DesktopFavoriteCollectionPage"
    title: "收藏夹"
    details: ["收藏夹：" + collectionId]
}
