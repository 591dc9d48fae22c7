# QML files of this folder, added to the module Varnette (paths relative to app/).
qt_target_qml_sources(App QML_FILES
    feature/player/ui/controls/DesktopPlayPauseButton.qml
    feature/player/ui/controls/DesktopQualityAttach.qml
    feature/player/ui/controls/DesktopQueueModeAttach.qml
    feature/player/ui/controls/DesktopVolumnAttach.qml
    feature/player/ui/controls/DesktopVolumnAttachPanel.qml
    feature/player/ui/controls/PlayerArtworkFallback.qml
    feature/player/ui/controls/PlayerArtworkFrame.qml
    feature/player/ui/controls/PlayerBadge.qml
    feature/player/ui/controls/PlayerCircleActionButton.qml
    feature/player/ui/controls/PlayerPageIndicator.qml
    feature/player/ui/controls/PlayerPlaybackStatusChip.qml
    feature/player/ui/controls/PlayerProgressSection.qml
    feature/player/ui/controls/PlayerQualityBadge.qml
    feature/player/ui/controls/PlayerQualitySheet.qml
    feature/player/ui/controls/PlayerTopBar.qml
    feature/player/ui/controls/PlayerTrackHeader.qml
    feature/player/ui/controls/PlayerTransportControls.qml)
