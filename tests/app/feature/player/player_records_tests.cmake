# Tests of the player's records (app/feature/player/domain).
varnette_add_gtest(NAME test_player_records BUNDLE test_app_unit
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/domain/audio_stream_info_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/domain/playable_item_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/domain/player_state_test.cpp
    LIBS App)
