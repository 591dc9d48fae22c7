# Recent playback as the player records it, over a temporary box store.
varnette_add_gtest(NAME test_recent_playback
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/data/recent_playback_recorder_test.cpp
    LIBS App)
