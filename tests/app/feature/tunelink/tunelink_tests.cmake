# Lyrics: the matching against fake services, the lyrics cache over the real file cache and
# the lyrics controller over a scripted player.
varnette_add_gtest(NAME test_lyrics BUNDLE test_app_unit
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/tunelink_matching_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/../player/lyrics/player_lyrics_cache_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/../player/lyrics/player_lyrics_controller_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/../player/lyrics/player_lyric_panel_test.cpp
    LIBS App varnette_fake_music_services varnette_host_sqlite)
