# The collection page's parts (paths relative to app/); the page itself is a route's.
qt_target_qml_sources(App QML_FILES
    feature/favorites/ui/FavoriteActionTile.qml
    feature/favorites/ui/FavoriteCollectionRow.qml
    feature/favorites/ui/FavoriteCollectionSearchField.qml
    feature/favorites/ui/FavoriteItemActionSheet.qml
    feature/favorites/ui/FavoriteLikeBarButton.qml
    feature/favorites/ui/FavoriteLikeIconButton.qml
    feature/favorites/ui/FavoriteSearchEmptyState.qml)
