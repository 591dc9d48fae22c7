# Tests of the player controller over a fake loader and engine.
varnette_add_gtest(NAME test_player_controller
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/controller/fake_playback_backend.h
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_controller_fixture.h
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_controller_queue_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_controller_transport_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_online_audience_controller_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_progress_test.cpp
    LIBS App varnette_async)
