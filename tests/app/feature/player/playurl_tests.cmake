# Tests of the player's site access: quality preference, player settings, play-URL resolution.
varnette_add_gtest(NAME test_player_preferences BUNDLE test_app_unit
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/playurl/prefs_fixture.h
        ${CMAKE_CURRENT_LIST_DIR}/playurl/player_audio_quality_preference_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/playurl/player_settings_logic_test.cpp
    LIBS App Qt6::Test)

varnette_add_gtest(NAME test_player_playurl BUNDLE test_app_unit
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/playurl/playurl_site_fixture.h
        ${CMAKE_CURRENT_LIST_DIR}/playurl/audio_candidate_selection_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/playurl/bili_player_repository_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/playurl/bili_player_repository_failures_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/playurl/online_audience_request_test.cpp
    LIBS App varnette_fake_http_server varnette_secret_log_guard)
