# The media-session plug-in interface (registry entry "media_session") and its records.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/media_session_config.cpp ${CMAKE_CURRENT_LIST_DIR}/media_session_config.h
    ${CMAKE_CURRENT_LIST_DIR}/media_session_item.cpp ${CMAKE_CURRENT_LIST_DIR}/media_session_item.h
    ${CMAKE_CURRENT_LIST_DIR}/media_session_playback_state.cpp ${CMAKE_CURRENT_LIST_DIR}/media_session_playback_state.h
    ${CMAKE_CURRENT_LIST_DIR}/media_session_plugin.h)
