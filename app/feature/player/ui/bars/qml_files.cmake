# QML files of this folder, added to the module Varnette (paths relative to app/).
qt_target_qml_sources(App QML_FILES
    feature/player/ui/bars/DesktopPlayerBar.qml
    feature/player/ui/bars/MiniPlayerArtwork.qml
    feature/player/ui/bars/MiniPlayerBar.qml
    feature/player/ui/bars/MiniPlayerContent.qml
    feature/player/ui/bars/MiniPlayerGlassBar.qml
    feature/player/ui/bars/MiniPlayerPlaybackButton.qml
    feature/player/ui/bars/MiniPlayerPlaybackProgressPainter.qml)
