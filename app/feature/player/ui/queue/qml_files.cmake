# QML files of this folder, added to the module Varnette (paths relative to app/).
qt_target_qml_sources(App QML_FILES
    feature/player/ui/queue/DesktopPlayerQueuePanel.qml
    feature/player/ui/queue/PlayerQueueContent.qml
    feature/player/ui/queue/PlayerQueueSheet.qml)
