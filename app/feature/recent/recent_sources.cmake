# Recent playback: the local repository over "recent_playback" and its controller.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/data/recent_playback_local_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/recent_playback_local_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/recent_playback_controller.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/recent_playback_controller.h)
# The home page's recent playback section as QML sees it.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ui/recent_playback_section_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/recent_playback_section_bridge.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/recent_playback_tile.h)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ui)
