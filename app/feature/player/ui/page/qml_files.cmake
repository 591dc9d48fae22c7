# QML files of the player pages' pieces, added to the module Varnette (paths relative to
# app/); the two pages themselves are listed with the routes.
qt_target_qml_sources(App QML_FILES
    feature/player/ui/backdrop/PlayerDynamicBackdrop.qml
    feature/player/ui/collection/PlayerCollectionSheet.qml
    feature/player/ui/page/DesktopPlayerArtwork.qml
    feature/player/ui/page/DesktopPlayerControlDeck.qml
    feature/player/ui/page/DesktopPlayerTopBar.qml
    feature/player/ui/page/PlayerMainPage.qml
    feature/player/ui/page/PlayerMetaPage.qml
    RESOURCES
        # tests/tools/shadow_image.py draws it.
        feature/player/ui/page/artwork_shadow.png)
