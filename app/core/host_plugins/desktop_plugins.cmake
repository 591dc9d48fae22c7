# The interfaces of the host's desktop plug-ins: file picker, second audio player, native media
# libraries, package information, screens, tray, URL opener and window management.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/file_picker_plugin.h
    ${CMAKE_CURRENT_LIST_DIR}/native_media_libraries_plugin.h
    ${CMAKE_CURRENT_LIST_DIR}/package_info_plugin.cpp ${CMAKE_CURRENT_LIST_DIR}/package_info_plugin.h
    ${CMAKE_CURRENT_LIST_DIR}/screen_info_plugin.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_info_plugin.h
    ${CMAKE_CURRENT_LIST_DIR}/second_audio_player_plugin.h
    ${CMAKE_CURRENT_LIST_DIR}/tray_plugin.h
    ${CMAKE_CURRENT_LIST_DIR}/url_opener_plugin.h
    ${CMAKE_CURRENT_LIST_DIR}/window_manager_plugin.cpp ${CMAKE_CURRENT_LIST_DIR}/window_manager_plugin.h)
