# The global hot-key controller over a fake hot-key service and window.
varnette_add_gtest(NAME test_desktop_hotkey_controller BUNDLE test_app_unit
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/desktop_hotkey_controller_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/fake_global_hot_keys.h
        ${CMAKE_CURRENT_LIST_DIR}/fake_window_controls.h
    LIBS App)
