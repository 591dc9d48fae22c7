# The player's site access: quality preference, player settings, play-URL resolution.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/data/audio_candidate_selection.cpp ${CMAKE_CURRENT_LIST_DIR}/data/audio_candidate_selection.h
    ${CMAKE_CURRENT_LIST_DIR}/data/audio_stream_candidate.cpp ${CMAKE_CURRENT_LIST_DIR}/data/audio_stream_candidate.h
    ${CMAKE_CURRENT_LIST_DIR}/data/bili_player_exception.h
    ${CMAKE_CURRENT_LIST_DIR}/data/bili_player_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/bili_player_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/data/player_load_result.cpp ${CMAKE_CURRENT_LIST_DIR}/data/player_load_result.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/player_audio_quality_preference.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/player_audio_quality_preference.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/player_online_audience.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/player_online_audience.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_audio_quality_preference_logic.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_audio_quality_preference_logic.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_settings_logic.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_settings_logic.h)
target_link_libraries(App PUBLIC varnette_time)
