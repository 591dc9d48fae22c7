# The lyric views' QML files (paths relative to app/).
qt_target_qml_sources(App QML_FILES
    feature/player/ui/lyrics/LyricOffsetSheet.qml
    feature/player/ui/lyrics/LyricSearchSheet.qml
    feature/player/ui/lyrics/LyricView.qml
    feature/player/ui/lyrics/PlayerLyricPage.qml
    feature/player/ui/lyrics/PlayerLyricPanel.qml
    feature/player/ui/lyrics/PlayerLyricStatus.qml)
