# The global hot-key controller and the window controls it toggles.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/logic/desktop_hotkey_controller.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logic/desktop_hotkey_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/desktop_window_controls.h)
