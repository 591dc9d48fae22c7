# QML files of this folder, added to the module Varnette (paths relative to app/).
qt_target_qml_sources(App QML_FILES
    common/components/AppToolTip.qml
    common/components/BadgedIconButton.qml
    common/components/BarIconButton.qml
    common/components/BottomPageSpacer.qml
    common/components/CommonAttachButton.qml
    common/components/CommonAttachMenu.qml
    common/components/CommonAttachPanel.qml
    common/components/CommonCachedAvatar.qml
    common/components/CommonCachedImage.qml
    common/components/CommonSearchBar.qml
    common/components/FocusRing.qml
    common/components/SharedElement.qml
    common/components/SolidRoundedRectangle.qml
    common/components/StoreLoadingView.qml
    common/components/SharedElementFlight.qml
    common/components/TintedCoverImage.qml
    common/components/IconAndComponent.qml
    RESOURCES
        # tests/tools/shadow_image.py draws them.
        common/components/attach_panel_shadow.png
        common/components/attach_pointer_shadow.png)
