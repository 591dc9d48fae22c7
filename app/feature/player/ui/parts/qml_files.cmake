# QML files of this folder, added to the module Varnette (paths relative to app/).
qt_target_qml_sources(App QML_FILES
    feature/player/ui/parts/DesktopPlayerPartSelectorPanel.qml
    feature/player/ui/parts/PlayerPartSelectorContent.qml
    feature/player/ui/parts/PlayerPartSelectorSheet.qml)
