# QML files of this folder, added to the module Varnette (paths relative to app/).
qt_target_qml_sources(App QML_FILES
    common/components/desktop/DesktopSearchDropdown.qml
    common/components/desktop/DesktopTopBar.qml
    common/components/desktop/DesktopWindowButtons.qml
    common/components/desktop/PingPongMarqueePlus.qml
    common/components/desktop/WindowDragArea.qml)
