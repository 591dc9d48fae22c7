# The player's records: playable item, player state and status hint, resolved stream.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/audio_quality_option.cpp ${CMAKE_CURRENT_LIST_DIR}/audio_quality_option.h
    ${CMAKE_CURRENT_LIST_DIR}/audio_stream_info.cpp ${CMAKE_CURRENT_LIST_DIR}/audio_stream_info.h
    ${CMAKE_CURRENT_LIST_DIR}/playable_item.cpp ${CMAKE_CURRENT_LIST_DIR}/playable_item.h
    ${CMAKE_CURRENT_LIST_DIR}/player_record_text.h
    ${CMAKE_CURRENT_LIST_DIR}/player_state.cpp ${CMAKE_CURRENT_LIST_DIR}/player_state.h
    ${CMAKE_CURRENT_LIST_DIR}/player_status_hint.cpp ${CMAKE_CURRENT_LIST_DIR}/player_status_hint.h)
