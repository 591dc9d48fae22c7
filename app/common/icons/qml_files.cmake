# QML files of this folder, added to the module Varnette (paths relative to app/).
qt_target_qml_sources(App
    QML_FILES common/icons/AppIcon.qml
    RESOURCES
        common/icons/comment_bubble.svg
        common/icons/home_outline.svg
        common/icons/part_selector.svg
        common/icons/play_triangle.svg)
