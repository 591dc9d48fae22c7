# QML files of this folder, added to the module Varnette (paths relative to app/).
qt_target_qml_sources(App QML_FILES
    feature/player/ui/controls/DesktopPlayPauseButton.qml
    feature/player/ui/controls/DesktopQualityAttach.qml
    feature/player/ui/controls/DesktopQueueModeAttach.qml
    feature/player/ui/controls/DesktopVolumnAttach.qml
    feature/player/ui/controls/DesktopVolumnAttachPanel.qml
    feature/player/ui/controls/PlayerQualityBadge.qml
    feature/player/ui/controls/PlayerQualitySheet.qml)
