# The play queue around the queue rules: the saved snapshot, the audio file cache and the
# audio session coordinator.

# The queue rules (logic/CMakeLists.txt).
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/logic)

target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/data/persisted_queue_conversions.cpp ${CMAKE_CURRENT_LIST_DIR}/data/persisted_queue_conversions.h
    ${CMAKE_CURRENT_LIST_DIR}/data/player_audio_cache_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/player_audio_cache_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/data/player_queue_local_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/player_queue_local_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/data/persisted_queue_change.cpp ${CMAKE_CURRENT_LIST_DIR}/data/persisted_queue_change.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/audio_session_coordinator.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/audio_session_coordinator.h)
