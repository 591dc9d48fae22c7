# The audio-session plug-in interface (registry entry "audio_session").
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/audio_session_plugin.cpp ${CMAKE_CURRENT_LIST_DIR}/audio_session_plugin.h)
