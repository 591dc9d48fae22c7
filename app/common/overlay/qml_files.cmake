# QML files of this folder, added to the module Varnette (paths relative to app/).
qt_target_qml_sources(App QML_FILES
    common/overlay/AnchoredPopover.qml
    common/overlay/BottomSheet.qml
    common/overlay/DesktopSidePanel.qml
    common/overlay/DialogHost.qml
    common/overlay/OverlayDialogFrame.qml
    common/overlay/OverlayHost.qml
    common/overlay/OverlayToast.qml
    RESOURCES
        # tests/tools/shadow_image.py draws it.
        common/overlay/side_panel_shadow.png)
