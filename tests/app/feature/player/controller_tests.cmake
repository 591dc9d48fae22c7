# Tests of the player controller over a fake loader and engine.
varnette_add_gtest(NAME test_player_controller BUNDLE test_app_unit
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/controller/fake_playback_backend.h
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_controller_fixture.h
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_controller_queue_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_controller_transport_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_controller_engine_events_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_online_audience_controller_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_progress_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_controller_provider_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ui/player_bridge_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ui/desktop_player_bar_bridge_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ui/player_display_format_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ui/player_part_selector_controller_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ui/player_queue_texts_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ui/player_queue_model_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ui/player_util_test.cpp
    LIBS App)

# From a queue to sound and back after a fresh start: the real engine, loader and audio cache
# against the loopback fake site and stream host.
varnette_add_gtest(NAME test_player_controller_end_to_end BUNDLE test_app_audio
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/controller/loopback_player_rig.h
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_controller_end_to_end_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/controller/player_controller_provider_wiring_test.cpp
    LIBS App varnette_host_sqlite varnette_fake_http_server varnette_test_audio_fixtures
         varnette_secret_log_guard
    LABEL integration
    ENVIRONMENT VARNETTE_AUDIO_OUTPUT=null)
