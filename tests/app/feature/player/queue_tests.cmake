# Tests of the play queue: the queue rules, the saved snapshot, the audio file cache and the
# audio session coordinator.
include(${CMAKE_CURRENT_LIST_DIR}/queue_manager_tests.cmake)

varnette_add_gtest(NAME test_player_queue BUNDLE test_app_unit
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/queue/audio_session_coordinator_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/queue/persisted_queue_conversions_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/queue/player_queue_local_repository_test.cpp
    LIBS App)

# The audio file cache against the fake server, its index through the host's SQLite plug-in.
varnette_add_gtest(NAME test_player_audio_cache BUNDLE test_app_unit
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/queue/player_audio_cache_repository_test.cpp
    LIBS App varnette_host_sqlite varnette_fake_http_server)
