# The player's sound and the system's media session: the audio engine over the libmpv front
# end (platform/audio), the media session handler and its media items, the playback loader.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/data/app_audio_handler.cpp ${CMAKE_CURRENT_LIST_DIR}/data/app_audio_handler.h
    ${CMAKE_CURRENT_LIST_DIR}/data/app_audio_handler_provider.h
    ${CMAKE_CURRENT_LIST_DIR}/data/player_audio_engine.cpp ${CMAKE_CURRENT_LIST_DIR}/data/player_audio_engine.h
    ${CMAKE_CURRENT_LIST_DIR}/data/player_audio_service.cpp ${CMAKE_CURRENT_LIST_DIR}/data/player_audio_service.h
    ${CMAKE_CURRENT_LIST_DIR}/data/player_command_target.h
    ${CMAKE_CURRENT_LIST_DIR}/data/player_media_item.cpp ${CMAKE_CURRENT_LIST_DIR}/data/player_media_item.h
    ${CMAKE_CURRENT_LIST_DIR}/data/player_playback_loader.cpp ${CMAKE_CURRENT_LIST_DIR}/data/player_playback_loader.h
    ${CMAKE_CURRENT_LIST_DIR}/data/resolved_queue_entry.cpp ${CMAKE_CURRENT_LIST_DIR}/data/resolved_queue_entry.h)
target_link_libraries(App PUBLIC varnette_audio)
