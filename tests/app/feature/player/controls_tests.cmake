# The player's controls: badge labels, icons, the volume pop-over and the quality button.
varnette_add_gtest(NAME test_player_controls BUNDLE test_app_unit
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/controls/player_control_labels_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/controls/volume_panel_controller_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/controls/quality_attach_controller_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ui/player_bars_rules_test.cpp
    LIBS App)
